// The Options window opened as the Options menu item opens it, with its controls found by name.
#pragma once

#include "data/Data_Session.h"
#include "log/Debug_gui.h"
#include "options/Globals.h"
#include "options/frmOptions.h"
#include "support/WindowDriver.h"
#include "support/EndWindows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

class OptionsWindowFixture {
protected:
    void StartOptions() {
        // The options file is written only once start-up has completed.
        Data::Session.AppInitComplete = true;
        Data::Session.FirstTimeOptions = true;
        QFile::remove(Globals::OptionsFile());
    }
    void EndOptions() {
        frmOptions::SetMainWindowLink({});
        TestSupport::DeleteDroppingEdits(w.data());
        Debug::CloseWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmOptions* Open() {
        Globals::ShowOptions();
        w = frmOptions::Existing();
        EXPECT_TRUE(w);
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        return w;
    }
    WindowDriver Driver() const { return WindowDriver(w); }
    template <class T = QWidget>
    T* Find(const char* name) const {
        return Driver().control<T>(QString::fromLatin1(name));
    }
    QLineEdit* Field(const char* name) const { return Find<QLineEdit>(name); }
    QCheckBox* Box(const char* name) const { return Find<QCheckBox>(name); }
    // Brings the control's page to the front, as the user would before using it.
    void ShowPageOf(QWidget* control) const {
        if (const int page = w->tabOptions->indexOf(control->parentWidget()); page >= 0)
            w->tabOptions->setCurrentIndex(page);
    }
    void Click(const char* name) const {
        QWidget* c = Find(name);
        if (!c) return;
        ShowPageOf(c);
        Driver().click(QString::fromLatin1(name));
    }
    bool Closed() const { return !w || !w->isVisible(); }

    static QByteArray OptionsText() {
        QFile f(Globals::OptionsFile());
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        return f.readAll();
    }

    QPointer<frmOptions> w;
};
