#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A peer program a test talks to (a pymodbus slave or server, socat): started at once, killed
// when the test ends.
class PeerProcess {
public:
    PeerProcess(const QString& program, const QStringList& arguments);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool started() const { return started_; }
    // The next line the peer prints (at start, its first), waiting at most waitMs; empty when it
    // printed none.
    QString firstLine(int waitMs = 15000);
    // Writes one line to the peer's input; returns the line the peer answers with, or empty when it
    // printed none within waitMs.
    QString command(const QString& line, int waitMs = 5000);
    QString errors();

private:
    QProcess process_;
    bool started_ = false;
};

// Two linked pseudo-terminals made by socat, named folder/ttyMaster and folder/ttySlave.
class PtyPair {
public:
    explicit PtyPair(const QString& folder);

    // Both ends exist (false when socat is missing or did not make them in time).
    bool ready() const;
    QString master() const { return master_; }
    QString slave() const { return slave_; }
    // The device the master link resolves to, for the COM-port table.
    QString masterDevice() const;

private:
    QString master_;
    QString slave_;
    PeerProcess socat_;
};
