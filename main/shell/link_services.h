#pragma once

#include <mutex>
#include <string>

// The Modbus TCP settings the acquisition thread reopens the link with: copied from the dialogs by
// the user-interface thread whenever they change, read by the worker (never the widgets).
struct TcpLinkSettings {
    std::string ip;
    std::string port = "502";
    std::string timeout;
};

class TcpSettingsSnapshot {
public:
    void Publish(TcpLinkSettings settings);
    TcpLinkSettings Get() const;

private:
    mutable std::mutex mutex_;
    TcpLinkSettings settings_;
};

// The one communication link as the main window uses it.
class LinkServices {
public:
    virtual ~LinkServices() = default;
    // A driver is open (serial or Modbus TCP).
    virtual bool IsOpen() = 0;
    // Closes the link of the chosen protocol: Modbus TCP when it is chosen, else the serial line.
    virtual void CloseCurrent() = 0;
    // Modbus TCP is the chosen connection.
    virtual bool TcpChosen() = 0;
    // Opens the Modbus TCP link; a failure leaves it closed, without a message.
    virtual void OpenTcp(const TcpLinkSettings& settings) = 0;
    // The communication status text for the status bar (cp1252).
    virtual std::string StatusText() = 0;
};

// No link at all: nothing is ever open.
class NoLinkServices : public LinkServices {
public:
    bool IsOpen() override { return false; }
    void CloseCurrent() override {}
    bool TcpChosen() override { return false; }
    void OpenTcp(const TcpLinkSettings&) override {}
    std::string StatusText() override { return {}; }
};

// Closes an idle link unless an exchange holds the link right now (then a later call closes it).
// Returns true when the link was closed.
bool CloseIdleLink(LinkServices& link);

// Reopens the Modbus TCP link when no link is open and Modbus TCP is chosen. Runs on the acquisition
// thread inside its polling pass, which holds the link mutex.
void ReopenTcpLink(LinkServices& link, const TcpSettingsSnapshot& settings);
