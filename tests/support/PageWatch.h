#pragma once

// Follows a page pane (WebBrowser) through its loads, for tests that wait on it. Header-only
// and written against the pane's interface (DownloadComplete, readDocumentMarkup), so test
// folders that start no browser do not link the engine through this library.
//
//     PageWatch watch(pane);
//     pane->Navigate2(url);
//     QVERIFY(watch.settle(1)); // the first load completed and the pane's rule has read it

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTest>

#include <memory>
#include <optional>

template<class Pane> class PageWatch
{
public:
    explicit PageWatch(Pane *pane)
        : m_pane(pane)
    {
        QObject::connect(pane, &Pane::DownloadComplete, &m_context, [this] { ++m_completed; });
    }

    // Completed loads (DownloadComplete) since the watch began.
    int completed() const { return m_completed; }

    // Waits for the n-th completed load and for a reading of its markup to be answered: a
    // reading returns after those asked before it, so the pane's own rule has decided by then.
    // False if either did not come in time (or the pane went).
    [[nodiscard]] bool settle(int n, int timeoutMs = 30000)
    {
        if (!QTest::qWaitFor([&] { return m_completed >= n; }, timeoutMs))
            return false;
        return markup(timeoutMs).has_value();
    }

    // The root element's markup as the pane reads it; nothing if no reading came back in time.
    [[nodiscard]] std::optional<QString> markup(int timeoutMs = 30000)
    {
        if (!m_pane)
            return std::nullopt;
        auto read = std::make_shared<std::optional<QString>>();
        m_pane->readDocumentMarkup([read](const QString &markup) { *read = markup; });
        if (!QTest::qWaitFor([&] { return read->has_value(); }, timeoutMs))
            return std::nullopt;
        return *read;
    }

private:
    QPointer<Pane> m_pane;
    QObject m_context;
    int m_completed = 0;
};
