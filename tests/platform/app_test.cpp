// Qt's own lines reach the log by their category and level, not standard error.

#include "platform/diagnostics.h"
#include "support/application.h"

#include <QLoggingCategory>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace brellum::platform {
namespace {

// The quoted name is what arrives as the source of the three lines written through this category.
Q_LOGGING_CATEGORY(probe, "brellum.probe")

TEST(Application, QtLinesJoinTheLogByCategoryAndLevel) {
    test::application();
    std::vector<std::tuple<Severity, std::string, std::string>> lines;
    // The sink writes to a local by reference, so it is taken out again before the test returns.
    setDiagnosticSink([&](Severity s, const std::string& source, const std::string& text) {
        lines.emplace_back(s, source, text);
    });
    qWarning("a %s warning", "plain");
    qCDebug(probe) << "a detail";
    qCInfo(probe) << "a notice";
    qCCritical(probe) << "a failure";
    setDiagnosticSink(nullptr);
    using Line = std::tuple<Severity, std::string, std::string>;
    // A plain qWarning names no category and is filed under "qt", with its arguments already
    // filled in; a critical line becomes ERROR.
    EXPECT_EQ(lines, (std::vector<Line>{{Severity::WARN, "qt", "a plain warning"},
                                        {Severity::DEBUG, "brellum.probe", "a detail"},
                                        {Severity::INFO, "brellum.probe", "a notice"},
                                        {Severity::ERROR, "brellum.probe", "a failure"}}));
}

} // namespace
} // namespace brellum::platform
