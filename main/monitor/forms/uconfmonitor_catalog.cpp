// The monitoring configuration dialog's channel catalogue of the newer data logger: the search
// offered at a device change, the pen's channel list filled with the tags of the enabled channels
// (each item carrying its channel name, which Apply records), and unit and decimal places of the
// tag chosen.

#include "main/device/umanager.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/ui/user_job.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {
constexpr const char* kNewerLoggerModel = "Vireon(Sulmara)";
QString Q(const std::string& cp1252) { return Cp1252::ToQString(cp1252); }
std::string S(const QString& text) { return Cp1252::FromQString(text); }

// The dialog held, under the busy cursor, while the logger is searched; given back however the
// search ends, a thrown error included.
class HeldWhileSearching {
public:
    explicit HeldWhileSearching(QWidget& dialog) : dialog_(dialog) {
        dialog_.setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~HeldWhileSearching() {
        QApplication::restoreOverrideCursor();
        dialog_.setEnabled(true);
    }
    HeldWhileSearching(const HeldWhileSearching&) = delete;
    HeldWhileSearching& operator=(const HeldWhileSearching&) = delete;

private:
    QWidget& dialog_;
};
}  // namespace

bool TFormConfMonitor::CatalogApplies(int pen) const {
    if (AppendHistory || PenModelCaption(pen) != kNewerLoggerModel)
        return false;
    DeviceListLock lock;
    return FindDeviceByName(PenDeviceText(pen)) != nullptr;
}

bool TFormConfMonitor::OfferChannelCatalog(int pen) {
    const std::string label = PenDeviceText(pen);
    switch (Catalog.NextOffer(label)) {
    case ChannelCatalog::Offer::FromCatalog:
        return FillParamsFromCatalog(pen);
    case ChannelCatalog::Offer::FromPlugin:
        return false;
    case ChannelCatalog::Offer::Ask: {
        bool yes = false;
        WhileAcquisitionRuns([&] {
            yes = Ui::Get().Ask(Ui::Icon::Question, QString(), Q(SearchQuestion), Ui::Buttons::YesNo) ==
                  Ui::Answer::Yes;
        });
        Catalog.Answer(yes);
        if (!yes)
            return false;
        break;
    }
    case ChannelCatalog::Offer::Search:
        break;
    }
    if (SearchEnabledChannels(pen))
        return FillParamsFromCatalog(pen);
    WhileAcquisitionRuns([this] { Ui::Get().Message(Ui::Icon::None, QString(), Q(SearchFailed)); });
    return false;
}

bool TFormConfMonitor::SearchEnabledChannels(int pen) {
    const std::string label = PenDeviceText(pen);
    // The device list changes on this thread only, so the device stays while the search waits.
    const CDevice* device = nullptr;
    {
        DeviceListLock lock;
        device = FindDeviceByName(label);
    }
    if (!device)
        return false;
    const UserJob job;
    const HeldWhileSearching held(*this);
    const EnabledChannelSearch none = [](const CDevice&, T_canais_VIRN2&) { return false; };
    return Catalog.SearchEnabledChannels(ChannelSearch ? ChannelSearch : none, *device, label);
}

bool TFormConfMonitor::FillParamsFromCatalog(int pen) {
    const auto channels = Catalog.EnabledChannels(PenDeviceText(pen));
    if (!channels)
        return false;
    QComboBox* list = Row(pen).DevPar;
    list->clear();
    for (const CatalogChannel& channel : *channels)
        list->addItem(Q(channel.Tag), Q(channel.Name));
    list->setCurrentIndex(0);
    ComboDevParPenChange(pen);
    return true;
}

void TFormConfMonitor::ComboDevParPenChange(int pen) {
    if (!CatalogApplies(pen))
        return;
    const auto channel = Catalog.LookupCatalogChannel(PenDeviceText(pen), S(Row(pen).DevPar->currentText()));
    Row(pen).Unit->setText(channel ? Q(channel->Unit) : QString());
    Row(pen).Dec->setText(channel ? QString::number(channel->Decimals) : QString());
}
