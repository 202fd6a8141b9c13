#pragma once
// The fixture every launch test program shares: one main window for the
// whole program and a fresh LaunchSandbox for each test function. A test
// program derives from it and says in prepare() which fake programs and
// documents its tests need.
#include "helpers/LaunchSandbox.h"

#include <QObject>
#include <memory>

class LaunchTestCase : public QObject {
    Q_OBJECT
protected:
    // Runs in init(), after the sandbox is made.
    virtual void prepare(LaunchSandbox &sandbox) = 0;

    std::unique_ptr<LaunchSandbox> m_sandbox;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
};
