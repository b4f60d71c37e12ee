#include "app/FileProgress.h"

#include <QProgressDialog>

CFileProgress::CFileProgress(QWidget *parent, const QString &label, int delay_ms)
    : dialog_(std::make_unique<QProgressDialog>(label, QStringLiteral("Отмена"), 0, steps, parent))
{
    dialog_->setWindowTitle(QStringLiteral("Vorlin++"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(delay_ms);
    dialog_->setAutoClose(true);
    dialog_->setValue(0);
    active_ = this;
}

CFileProgress::~CFileProgress()
{
    if (active_ == this)
        active_ = nullptr;
}

CFileProgress *CFileProgress::active_ = nullptr;

CFileProgress::Question::Question() : held_(active_)
{
    if (!held_)
        return;
    ++held_->questions_;
    // Hides the dialog and stops the timer that would show it; the next
    // step after the question shows it again.
    held_->dialog_->reset();
}

CFileProgress::Question::~Question()
{
    if (held_ && active_ == held_)
        --held_->questions_;
}

StoreProgress CFileProgress::Callback()
{
    return [this](double done, bool can_stop) { return Step(done, can_stop); };
}

bool CFileProgress::Step(double done, bool can_stop)
{
    if (!can_stop && cancel_shown_) {
        dialog_->setCancelButton(nullptr); // from here on the work goes to its end
        cancel_shown_ = false;
    }
    if (questions_ > 0)
        return true;
    // A modal dialog's setValue lets the windows paint and the buttons work.
    dialog_->setValue(static_cast<int>(done * steps));
    if (can_stop && dialog_->wasCanceled()) {
        stopped_ = true;
        return false;
    }
    return true;
}
