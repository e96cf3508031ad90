#pragma once

#include "platform/scripted_ui.h"

#include <gtest/gtest.h>

// A ScriptedUi installed for one test: an unscripted question or dialog is a test failure (the call
// then answers as if the box had been closed), and so is a scripted answer nobody asked for.
// Header only: a test program that includes it links the platform library.
class ScriptedUiScope : public ScriptedUi {
public:
    ScriptedUiScope() : install_(this) {
        SetFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    ~ScriptedUiScope() override {
        EXPECT_EQ(PendingAnswers(), 0u) << "scripted answers left unasked";
    }

private:
    ScopedUiInstall install_;
};
