/*
 * Runs a peer program for a test and reads its answers line by line. The constructor starts the
 * program and keeps whether it began within 5 s, and the destructor kills it. command writes one
 * line, then waits for the reply through firstLine. PtyPair starts socat this way and waits until
 * both pty links exist.
 */
#include "peer_process.h"

#include "eventually.h"

#include <QFileInfo>

PeerProcess::PeerProcess(const QString& program, const QStringList& arguments)
{
    process_.start(program, arguments);
    started_ = process_.waitForStarted(5000);
}

PeerProcess::~PeerProcess()
{
    process_.kill();
    process_.waitForFinished(5000);
}

QString PeerProcess::firstLine(int waitMs)
{
    // Polls in 50 ms steps, so a line that comes early is returned at once.
    for (int waited = 0; waited < waitMs && !process_.canReadLine(); waited += 50)
        process_.waitForReadyRead(50);
    return process_.canReadLine() ? QString::fromUtf8(process_.readLine()).trimmed() : QString();
}

QString PeerProcess::command(const QString& line, int waitMs)
{
    process_.write((line + "\n").toUtf8());
    process_.waitForBytesWritten(waitMs);
    return firstLine(waitMs);
}

QString PeerProcess::errors() { return QString::fromUtf8(process_.readAllStandardError()); }

PtyPair::PtyPair(const QString& folder)
    : master_(folder + "/ttyMaster"),
      slave_(folder + "/ttySlave"),
      socat_("socat", {"pty,raw,echo=0,link=" + master_, "pty,raw,echo=0,link=" + slave_})
{
    if (socat_.started())
        Eventually([this] { return ready(); }, std::chrono::seconds(2));
}

bool PtyPair::ready() const { return QFileInfo::exists(master_) && QFileInfo::exists(slave_); }

QString PtyPair::masterDevice() const { return QFileInfo(master_).canonicalFilePath(); }
