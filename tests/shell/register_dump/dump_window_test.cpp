#include "dump_fixture.h"
#include "main/shell/forms/udump.h"
#include "scripted_ui_scope.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(TfrmDump, ShowsTheDevicesTheirModelAndRefusesNon) {
    ScriptedUiScope ui;
    FakeDumpServices services;
    TfrmDump form(services);
    form.show();
    ASSERT_EQ(form.ComboDevName->count(), 3);
    EXPECT_EQ(form.ComboDevName->itemText(0), "Non");
    EXPECT_EQ(form.ComboDevName->itemText(1), "Logger");
    EXPECT_TRUE(form.PanelDev->text().isEmpty());
    form.ComboDevName->setCurrentIndex(1);
    EXPECT_EQ(form.PanelDev->text(), "Vireon");
    form.ComboDevName->setCurrentIndex(2);
    EXPECT_EQ(form.PanelDev->text(), "");

    form.ComboDevName->setCurrentIndex(0);
    form.BitBtn1->click();
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{"Dump Error"});
    EXPECT_EQ(_frmDump, &form);
}
