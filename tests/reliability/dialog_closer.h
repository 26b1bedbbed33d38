// Closes the modal message dialogs a module opens, so that a program can
// drive menu items whose handlers run gtk_dialog_run: while installed, a
// timer answers every visible message dialog with its OK response.
#ifndef TESTS_RELIABILITY_DIALOG_CLOSER_H
#define TESTS_RELIABILITY_DIALOG_CLOSER_H

class DialogCloser {
public:
    explicit DialogCloser(unsigned interval_ms = 50);
    ~DialogCloser();
    DialogCloser(const DialogCloser&) = delete;
    DialogCloser& operator=(const DialogCloser&) = delete;

    int closed() const { return closed_; }

private:
    static int tick(void* self);
    unsigned source_ = 0;
    int closed_ = 0;
};

#endif
