/*
 * Creates the launch main window once for the whole test program, and gives each test function a
 * new sandbox that the subclass fills in prepare().
 */
#include "testsupport/LaunchTestCase.h"

#include <QtTest>

void LaunchTestCase::initTestCase() { createLaunchMainWindow(); }

void LaunchTestCase::cleanupTestCase() { destroyLaunchMainWindow(); }

void LaunchTestCase::init()
{
    m_sandbox = std::make_unique<LaunchSandbox>();
    prepare(*m_sandbox);
}

void LaunchTestCase::cleanup()
{
    m_sandbox.reset();
    QVERIFY(ScriptLines == nullptr);  // the scratch list never outlives a command
}
