// The "Canais" tab's controls wired to ChannelEditor: each handler changes the image through the
// editor, then the window shows again what the editor says changed. Only the user's own edits and
// choices reach the editor, a box ticked by an accessibility action as well as by a click; the
// fills, which set the controls in code, run with signals blocked.
#include "configurator/forms/umain.h"

#include "platform/cp1252.h"
#include "platform/ui/exit_handler.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vironde {

namespace {

std::string Text(const QLineEdit* edit) { return Cp1252::FromQString(edit->text()); }

}  // namespace

void TFormMain::ShowApplyState() { ButtonApply->setEnabled(edits_.ApplyEnabled()); }

void TFormMain::WireChannelsTab()
{
    // Each handler runs guarded: a text that is no number is shown and the handler ends there.
    const auto on = [this](auto handler) {
        return [this, handler](auto&&...) {
            guarded(handler);
            ShowApplyState();
        };
    };
    const auto refill = [this] { ShowChannel(channels_.Selected()); };

    connect(EditTitle, &QLineEdit::textEdited, this, on([this] { channels_.EditTitleChange(Text(EditTitle)); }));
    RadioSelCh->SetClickHandler(on([this] {
        channels_.RadioSelChClick(RadioSelCh->ItemIndex());
        ShowChannel(channels_.Selected());
    }));
    for (int c = 0; c < LoggerChannels; ++c) {
        connect(CheckHabCh[c], &QCheckBox::toggled, this, on([this, c] {
            CheckHabCh[c]->setText(Cp1252::ToQString(channels_.CheckHabChClick(c)));
        }));
        connect(EditTag[c], &QLineEdit::textEdited, this, on([this, c] { channels_.EditTagChange(c, Text(EditTag[c])); }));
    }
    connect(ComboInpType, &QComboBox::activated, this, on([this, refill] {
        if (channels_.ComboInpTypeChange(ComboInpType->currentIndex()))
            refill();
    }));
    RadioUEng->SetClickHandler(on([this, refill] {
        if (channels_.RadioUEngClick(RadioUEng->ItemIndex()))
            refill();
    }));
    connect(EditUEng, &QLineEdit::textEdited, this, on([this] { channels_.EditUEngChange(Text(EditUEng)); }));
    RadioMode->SetClickHandler(on([this] {
        channels_.RadioModeClick(RadioMode->ItemIndex());
        // The partner of a differential channel can no longer be chosen.
        for (int c = 1; c < LoggerChannels; c += 2) {
            const bool free = channels_.Selectable(c);
            if (auto* item = RadioSelCh->findChildren<QRadioButton*>().value(c))
                item->setEnabled(free);
            CheckHabCh[c]->setEnabled(free);
        }
        ShowChannel(channels_.Selected());
    }));
    for (auto [edit, limit] : {std::pair{EditLoScale, Limit::ScaleLow}, {EditHiScale, Limit::ScaleHigh},
                               {EditAlm1SP, Limit::SetPoint1}, {EditAlm2SP, Limit::SetPoint2}}) {
        QLineEdit* e = edit;
        const Limit l = limit;
        connect(e, &QLineEdit::textEdited, this, on([this, e, l] { channels_.LimitChange(l, Text(e)); }));
        OnExit(e, [this, e, l] { e->setText(Cp1252::ToQString(channels_.LimitExit(l, Text(e)))); });
    }
    RadioDec->SetClickHandler(on([this, refill] {
        channels_.RadioDecClick(RadioDec->ItemIndex());
        refill();
    }));
    RadioHabDecimal->SetClickHandler(on([this] { channels_.RadioHabDecimalClick(RadioHabDecimal->ItemIndex()); }));
    const std::tuple<QCheckBox*, int, bool> modes[] = {
        {CheckAlm1Lo, 1, false}, {CheckAlm1Hi, 1, true}, {CheckAlm2Lo, 2, false}, {CheckAlm2Hi, 2, true}};
    for (const auto& [box, alarm, high] : modes)
        connect(box, &QCheckBox::toggled, this, on([this, refill, a = alarm, h = high] {
            channels_.AlarmModeClick(a, h);
            refill();
        }));
    const std::tuple<QCheckBox*, int, int> relays[] = {
        {CheckAlm1Rl1, 1, 1}, {CheckAlm1Rl2, 1, 2}, {CheckAlm2Rl1, 2, 1}, {CheckAlm2Rl2, 2, 2}};
    for (const auto& [box, alarm, relay] : relays)
        connect(box, &QCheckBox::toggled, this, on([this, a = alarm, r = relay] { channels_.AlarmRelayClick(a, r); }));
    RadioRl1->SetClickHandler(on([this, refill] {
        channels_.RadioRl1Click(RadioRl1->ItemIndex());
        refill();
    }));
    RadioRl2->SetClickHandler(on([this, refill] {
        channels_.RadioRl2Click(RadioRl2->ItemIndex());
        refill();
    }));
}

}  // namespace vironde
