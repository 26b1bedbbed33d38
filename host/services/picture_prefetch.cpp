// Decoding a folder's pictures on threads while the program starts.
#include "picture_prefetch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "image_loader.h"

namespace {

bool identity_of(const std::string& path, PicturePrefetch::FileIdentity* id)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    id->device = st.st_dev;
    id->inode = st.st_ino;
    id->size = static_cast<long long>(st.st_size);
    id->modified = st.st_mtim;
    return true;
}

bool is_picture_name(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == "png" || ext == "jpg" || ext == "jpeg";
}

std::vector<std::string> picture_names(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* e = readdir(dir))
        if (is_picture_name(e->d_name))
            names.emplace_back(e->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Touches, page by page, as much of the heap as the picture's texture will
// take once a module uploads it (four bytes a texel with its mipmaps, a
// third more, and GLU's levels of the picture itself) and gives it back.
// The program has one heap for all its threads (host/main.cpp), so the
// upload on the main thread finds those pages in the heap, faulted in here
// while the program was still starting, rather than faulting in fresh ones
// itself (in software GL that was most of the upload's time). The threads
// share a budget of k_ready_heap_bytes, so that a folder of large pictures
// does not keep that much more memory in the heap; blocks the heap would
// map on their own, and so unmap when freed (32 MiB and more, as
// host/main.cpp sets the heap), are not touched.
void ready_heap_for_texture(const image_info_t& info, std::atomic<size_t>* budget_left)
{
    constexpr size_t k_page_bytes = 4096;
    constexpr size_t k_largest_heap_block = 32u << 20;
    const size_t texels = static_cast<size_t>(info.width) * static_cast<size_t>(info.height);
    const size_t bytes = texels * 4 / 3 * 4 + texels * static_cast<size_t>(info.bits_per_pixel / 8) / 3;
    if (bytes == 0 || bytes >= k_largest_heap_block)
        return;
    size_t left = budget_left->load();
    do {
        if (left < bytes)
            return;
    } while (!budget_left->compare_exchange_weak(left, left - bytes));
    auto* block = static_cast<volatile unsigned char*>(std::malloc(bytes));
    if (!block)
        return;
    for (size_t i = 0; i < bytes; i += k_page_bytes)
        block[i] = 0;
    std::free(const_cast<unsigned char*>(block));
}

}  // namespace

bool PicturePrefetch::FileIdentity::operator==(const FileIdentity& o) const
{
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
}

void PicturePrefetch::start(const std::string& folder)
{
    drop();
    ready_heap_left_ = k_ready_heap_bytes;
    long long bytes = 0;
    for (const std::string& name : picture_names(folder)) {
        const std::string path = folder + "/" + name;
        auto entry = std::make_unique<Entry>();
        if (entries_.size() >= k_prefetch_files || !identity_of(path, &entry->identity) ||
            bytes + entry->identity.size > k_prefetch_bytes)
            continue;
        bytes += entry->identity.size;
        Entry* e = entry.get();
        e->worker = std::thread([e, path, budget = &ready_heap_left_] {
            std::string error;
            image_info_t info{};
            unsigned char* pixels = load_image_bottom_up(path.c_str(), &info, &error);
            FileIdentity after;
            if (pixels && !(identity_of(path, &after) && after == e->identity)) {
                std::free(pixels);  // changed while it was read: the caller reads it again
                pixels = nullptr;
            }
            if (pixels)
                ready_heap_for_texture(info, budget);
            e->pixels = pixels;
            e->info = info;
        });
        entries_.push_back(std::move(entry));
    }
}

bool PicturePrefetch::take(const char* path, unsigned char** pixels, image_info_t* info)
{
    FileIdentity now;
    if (!path || entries_.empty() || !identity_of(path, &now))
        return false;
    for (auto& e : entries_) {
        if (!(e->identity == now))
            continue;
        if (e->worker.joinable())
            e->worker.join();
        if (!e->pixels)
            return false;
        *pixels = e->pixels;
        *info = e->info;
        e->pixels = nullptr;
        return true;
    }
    return false;
}

void PicturePrefetch::drop()
{
    for (auto& e : entries_) {
        if (e->worker.joinable())
            e->worker.join();
        std::free(e->pixels);
    }
    entries_.clear();
}
