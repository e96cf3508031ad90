/*
 * Builds a dialog listing, for each of eight channels, a count of programmed acquisitions, plus
 * their total, with titles from the translation file when one is given and the built-in Portuguese
 * texts otherwise. The constructor lays out the title and value label rows, a total row and a
 * close button. FillCounts then writes the values ProgrammedAcquisitions computes, so it must run
 * after construction for the value labels to show anything.
 */
#include "configurator/forms/uproglog.h"

#include "configurator/fixed_point.h"
#include "configurator/translation.h"
#include "platform/cp1252.h"
#include "platform/ui/dialog_exits.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace vironde {

namespace {

constexpr int TitleLine = 231;
constexpr int FirstChannelLine = 7;
constexpr int TotalLine = 232;
constexpr int CloseLine = 233;

// Converts the built-in text to CP1252 before the lookup and back to a QString after it, so a
// translated text and a built-in one pass through the same conversion; with no list the built-in
// text is used.
QString Text(const LanguageList* lines, int line, const char* builtin)
{
    const std::string text = Cp1252::FromUtf8(builtin);
    return Cp1252::ToQString(lines ? TranslatedLine(*lines, line, text) : text);
}

// An absent count shows as "----".
QString Count(const std::optional<int64_t>& n) { return n ? QString::fromStdString(IntToText(*n)) : QStringLiteral("----"); }

}  // namespace

TFormProgLog::TFormProgLog(const LanguageList* lines, QWidget* parent) : QDialog(parent)
{
    setObjectName("FormProgLog");
    setWindowTitle(Text(lines, TitleLine, "Aquisições Programadas"));
    auto* grid = new QGridLayout(this);
    for (int c = 0; c < 8; ++c) {
        const std::string title = "Canal " + std::to_string(c + 1) + ":";
        LblTitProgCh[c] = new QLabel(Text(lines, FirstChannelLine + c, title.c_str()), this);
        LblProgCh[c] = new QLabel(this);
        LblTitProgCh[c]->setObjectName(QString("LblTitProgCh%1").arg(c + 1));
        LblProgCh[c]->setObjectName(QString("LblProgCh%1").arg(c + 1));
        grid->addWidget(LblTitProgCh[c], c, 0);
        grid->addWidget(LblProgCh[c], c, 1, Qt::AlignRight);
    }
    LblTitProgTot = new QLabel(Text(lines, TotalLine, "Total:"), this);
    LblProgTot = new QLabel(this);
    LblProgTot->setObjectName("LblProgTot");
    grid->addWidget(LblTitProgTot, 8, 0);
    grid->addWidget(LblProgTot, 8, 1, Qt::AlignRight);
    ButtonClose = new QPushButton(Text(lines, CloseLine, "&Fechar"), this);
    grid->addWidget(ButtonClose, 9, 0, 1, 2, Qt::AlignCenter);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::close);
    ExitByCancel(*this, *ButtonClose);
}

void TFormProgLog::FillCounts(LoggerConfig& config, const ProgrammeChoice& choice)
{
    const auto counts = ProgrammedAcquisitions(config, choice);
    // With no counts, every label keeps whatever it showed before.
    if (!counts)
        return;
    for (size_t c = 0; c < LblProgCh.size(); ++c)
        LblProgCh[c]->setText(Count(counts->Channels[c]));
    LblProgTot->setText(Count(counts->Total));
}

}  // namespace vironde
