// The pictures of the host's data folder decoded ahead, each on a thread of
// its own, while the program goes on starting (GTK, the window, the GL
// context): the modules load their pictures only once the GL context
// exists, and by then those pictures are decoded already.
//
// In: a folder; its regular files named *.png, *.jpg or *.jpeg (at most
// k_prefetch_files of them and k_prefetch_bytes of files in all, in name
// order) are decoded with load_image_bottom_up (image_loader.h). take()
// hands over the pixels and the image information of a file decoded ahead
// when the path names the same file, unchanged since it was read (device,
// inode, size and modification time, before and after the read): the
// same buffer, owned by the caller, that load_image_bottom_up would give.
// Otherwise (another file, changed, not decoded, or refused) it gives
// false, and the caller loads the file itself, so that every message comes
// from that load. drop() waits for the threads and frees what was not taken.
// Each thread, its picture decoded, also faults in the heap memory the
// picture's texture will take (k_ready_heap_bytes for all of them at
// most), so that the upload finds it ready.
#ifndef HOST_PICTURE_PREFETCH_H
#define HOST_PICTURE_PREFETCH_H

#include <sys/types.h>

#include <atomic>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vemar_types.h"

constexpr size_t k_prefetch_files = 8;
constexpr long long k_prefetch_bytes = 64LL << 20;
constexpr size_t k_ready_heap_bytes = 32u << 20;

class PicturePrefetch {
public:
    PicturePrefetch() = default;
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;
    ~PicturePrefetch() { drop(); }

    void start(const std::string& folder);
    bool take(const char* path, unsigned char** pixels, image_info_t* info);
    void drop();
    // How many pictures are held or being decoded.
    size_t count() const { return entries_.size(); }

    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        long long size = -1;
        timespec modified{};
        bool operator==(const FileIdentity& o) const;
    };

private:
    struct Entry {
        FileIdentity identity;
        std::thread worker;
        unsigned char* pixels = nullptr;  // null until decoded, or refused
        image_info_t info{};
    };
    std::vector<std::unique_ptr<Entry>> entries_;
    std::atomic<size_t> ready_heap_left_{0};
};

#endif
