#pragma once

class MonitorApplyHost;

// A box shown while a dialog holds the acquisition paused for its reads from a device (a pen's
// channels, the channel catalogue, a logger's tags). For as long as the box waits for the user the
// acquisition runs as it ran before the dialog paused it, so the other windows keep their live values
// and recording; when the box closes it is paused again, its pass done, and the reads go on.
class AcquisitionDuringBox {
public:
    // `ranBeforePause`: the acquisition ran when the dialog paused it.
    AcquisitionDuringBox(MonitorApplyHost& host, bool ranBeforePause);
    ~AcquisitionDuringBox();
    AcquisitionDuringBox(const AcquisitionDuringBox&) = delete;
    AcquisitionDuringBox& operator=(const AcquisitionDuringBox&) = delete;

private:
    MonitorApplyHost& host_;
    bool resumed_;
};
