#pragma once

// TFormTelaColetaNovoVireon: the modal dialog that downloads the newer data logger's memory and
// turns chosen channels of it into history files. Page 1 (Panel1) asks what to download; page 2
// (Panel2), shown after a successful download, makes one .hst file per "Criar Arquivo". When the
// dialog closes, the files it created are handed to the opener.

#include "main/history/controlesupervisaocoleta.h"
#include "main/history/forms/qt_collect_ui.h"
#include "platform/ui.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimeEdit;
class QWidget;

class TFormTelaColetaNovoVireon : public QDialog {
    Q_OBJECT
public:
    // A translated line of the language file, or nothing (not loaded or no such line).
    using Translation = std::function<std::optional<std::string>(int line)>;
    // Opens the created files as chart windows (the main window's opener of collected files).
    using FileOpener = std::function<void(std::vector<std::string>)>;

    explicit TFormTelaColetaNovoVireon(QWidget* owner = nullptr, Translation translation = {});
    ~TFormTelaColetaNovoVireon() override;

    void SetConnection(const strInterfaceDriver& connection) { connection_ = connection; }
    void SetFileOpener(FileOpener opener) { opener_ = std::move(opener); }

    void Language(const Translation& translation);

    // Handlers (public so tests can drive them as the events do).
    void FormShow();
    void RadioFlashClick() { UpdateMemoryControls(); }
    void ComboBox2Change() { UpdatePeriodControls(); }
    void BitBtn1Click();
    void BitBtn5Click();
    void BitBtn4Click();
    void BitBtn2Click();
    void FormClose();

    void UpdateMemoryControls();
    void UpdatePeriodControls();
    void ResetOptions();
    void GatherOptions();

    CControleSupervisaoColeta& Controller() { return *controller_; }
    QtCollectUi& CollectInterface() { return collectUi_; }

    // Page 1
    QWidget* Panel1;
    QGroupBox* GroupBox2;
    QRadioButton* RadioFlash;
    QRadioButton* RadioCartaoMemoria;
    QGroupBox* GroupBox1;
    QLineEdit* EditSenha;
    QGroupBox* GroupBox3;
    QComboBox* ComboBox2;
    QGroupBox* GroupBoxPeriodoColeta;
    QLabel* Label9;
    QLabel* Label10;
    QDateEdit* PDataInicial;
    QTimeEdit* PTempoInicial;
    QDateEdit* PDataFinal;
    QTimeEdit* PTempoFinal;
    QCheckBox* CheckBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    // Page 2
    QWidget* Panel2;
    QGroupBox* GroupBox4;
    QLabel* Label2;
    QLabel* Label3;
    QDateEdit* DateTimePicker3;
    QTimeEdit* DateTimePicker4;
    QDateEdit* DateTimePicker2;
    QTimeEdit* DateTimePicker1;
    QPushButton* BitBtn5;
    QLabel* Label4;
    QComboBox* ComboBox1;
    QLabel* Label1;
    QListWidget* CheckListBox1;
    QPushButton* BitBtn4;
    QPushButton* BitBtn3;

protected:
    void showEvent(QShowEvent* event) override;
    // "Cancelar", Esc and the close box: asks first while chosen channels, or downloaded data the
    // close would keep, are in no file yet.
    void reject() override;
    void done(int result) override;

private:
    enum Message { kLoadError, kStartAfterEnd, kTooManyChannels, kAnotherFile, kStorableName, kMessageCount };

    void BuildPage1();
    void BuildPage2();
    void ShowPage(QWidget* page);
    void ShowMessage(const std::string& text);
    // The file "Criar Arquivo" makes, from the save dialog. Its name without folder and extension is
    // the file's title, kept in cp1252: a title cp1252 cannot hold is asked about, and Yes brings
    // the dialog back with the name that can be kept; No, or the dialog cancelled, makes no file.
    std::optional<std::string> ChooseFileName(Ui::FileRequest request);
    void FillChannels(const std::vector<std::string>& names);
    int Decimals() const;
    // Checked channels of the channel page that no file made since the download holds.
    bool ChosenChannelsUnwritten() const;
    // The logger's memory was erased and files hold only part of its data, or a file left chosen
    // samples out: the close keeps the downloaded data in a folder of its own.
    bool DownloadedDataInNoFile() const;

    QStackedWidget* pages_;
    QtCollectUi collectUi_;
    std::unique_ptr<CControleSupervisaoColeta> controller_;
    strInterfaceDriver connection_;
    strInterfaceHistorico options_;
    std::vector<std::string> createdFiles_;
    std::set<QString> writtenChannels_;  // channels of the files made since the download
    std::array<std::string, kMessageCount> messages_;
    FileOpener opener_;
    bool erasingDownload_ = false;  // the logger's memory was erased by the last download
    bool closed_ = false;
};
