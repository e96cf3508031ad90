#pragma once

// The first half of every "save over a completed name" case: a user's file stands at `existing`,
// the save dialog returns `typed` (the same name without its extension), the replace question is
// answered No and the dialog brought back is cancelled. The user's file keeps its bytes. Header only.

#include "platform/scripted_ui.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <functional>

inline void SaveOverACompletedNameAnsweredNo(ScriptedUi& ui, const QString& existing, const QString& typed,
                                             const std::function<void()>& save)
{
    const QByteArray users = "the user's own file";
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(users);
    }
    ui.AnswerSaveFile(Ui::FileAnswer{typed, 1});
    ui.AnswerQuestion(Ui::Answer::No);
    ui.AnswerSaveFile(std::nullopt);
    save();
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), users);
}
