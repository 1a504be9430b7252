#pragma once

// main() for tests that start the browser engine: the engine's environment must be set before
// QApplication exists, as the program's own start does.

#include <QApplication>
#include <QLoggingCategory>
#include <QTest>

#include <unistd.h>

#define BROWSER_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        if (geteuid() == 0)                                                                        \
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");                                           \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                \
        QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);                             \
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext*=false"));            \
        QApplication app(argc, argv);                                                              \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
