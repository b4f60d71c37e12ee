#pragma once

#include "store/StoreProgress.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress dialog of a long open or save. It appears once the work has
// run for delay_ms, keeps the windows painted while it runs and offers
// "Отмена" only while the work can still stop.
class CFileProgress
{
public:
    static constexpr int default_delay_ms = 500;

    CFileProgress(QWidget *parent, const QString &label, int delay_ms = default_delay_ms);
    ~CFileProgress();

    CFileProgress(const CFileProgress &) = delete;
    CFileProgress &operator=(const CFileProgress &) = delete;

    // For the store; valid while this object lives.
    StoreProgress Callback();
    // The person pressed "Отмена" while the work could stop.
    bool Stopped() const { return stopped_; }
    QProgressDialog &Dialog() const { return *dialog_; }

    bool Step(double done, bool can_stop);

private:
    static constexpr int steps = 1000;

    std::unique_ptr<QProgressDialog> dialog_;
    bool cancel_shown_ = true;
    bool stopped_ = false;
};
