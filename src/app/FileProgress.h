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

    // While the work asks the person something (a save's page-reference
    // question), the dialog of the work under way stays hidden: shown over
    // the question, it would take the input the question waits for, and
    // neither could ever end.
    class Question
    {
    public:
        Question();
        ~Question();
        Question(const Question &) = delete;
        Question &operator=(const Question &) = delete;

    private:
        CFileProgress *held_;
    };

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

    // The work under way; one at a time.
    static CFileProgress *active_;

    std::unique_ptr<QProgressDialog> dialog_;
    bool cancel_shown_ = true;
    bool stopped_ = false;
    int questions_ = 0; // questions open now
};
