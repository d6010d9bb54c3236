// The Options window opened as the Options menu item opens it, with its controls found by name.
#pragma once

#include "app/Data_Session.h"
#include "log/Debug_gui.h"
#include "options/Globals.h"
#include "options/frmOptions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

class OptionsWindowFixture {
protected:
    void StartOptions() {
        // The options file is written only once start-up has completed.
        Data::AppInitComplete = true;
        Data::FirstTimeOptions = true;
        QFile::remove(Globals::OptionsFile());
    }
    void EndOptions() {
        frmOptions::SetMainWindowLink({});
        if (w) delete w.data();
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
    template <class T>
    T* Find(const char* name) const {
        T* c = w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_TRUE(c) << name;
        return c;
    }
    QLineEdit* Field(const char* name) const { return Find<QLineEdit>(name); }
    QCheckBox* Box(const char* name) const { return Find<QCheckBox>(name); }
    // Brings the control's page to the front, as the user would before using it.
    void ShowPageOf(QWidget* control) const { w->tabOptions->setCurrentWidget(control->parentWidget()); }
    void Click(const char* name) const {
        QPushButton* b = Find<QPushButton>(name);
        if (!b) return;
        if (b->parentWidget() != w) ShowPageOf(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    bool Closed() const { return !w || !w->isVisible(); }

    static QByteArray OptionsText() {
        QFile f(Globals::OptionsFile());
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        return f.readAll();
    }

    QPointer<frmOptions> w;
};
