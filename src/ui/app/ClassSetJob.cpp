#include "ui/app/ClassSetJob.h"

#include <QThread>

namespace vetrama {

ClassSetJob::ClassSetJob(QObject *parent)
    : QObject(parent)
{
}

ClassSetJob::~ClassSetJob()
{
    if (m_thread) {
        // The work writes into this object: it must end before the object
        // does. Its queued reports die with the object.
        m_cancelled = true;
        m_thread->wait();
    }
}

bool ClassSetJob::start(const ClassSetParameters &parameters, const QString &folder,
                        const ClassSetWriteOptions &options)
{
    if (m_thread)
        return false;
    m_cancelled = false;
    m_made = {};
    m_thread.reset(QThread::create([this, parameters, folder, options] {
        m_made = MakeClassSet(parameters, folder, options, [this](int done, int total) {
            QMetaObject::invokeMethod(
                this, [this, done, total] { emit progressed(done, total); }, Qt::QueuedConnection);
            return !m_cancelled.load();
        });
    }));
    // Emitted in the work's thread, handled in this object's: after every
    // progress report it posted.
    connect(m_thread.get(), &QThread::finished, this, &ClassSetJob::threadEnded, Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void ClassSetJob::cancel()
{
    m_cancelled = true;
}

void ClassSetJob::threadEnded()
{
    m_thread->wait();
    m_thread.reset();
    const ClassSetMade made = std::move(m_made);
    m_made = {};
    emit finished(made);
}

} // namespace vetrama
