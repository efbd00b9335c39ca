#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "WSource/Shell/CWinSingleInstance.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/EventLoopWait.h"

namespace {

QString SingleInstanceTestName(const char* what)
{
    return QStringLiteral("tabulix-single-test-%1-%2").arg(getpid()).arg(QLatin1String(what));
}

// The requests a running copy heard, in order.
struct HeardRequest {
    std::string document;
    bool print;
    bool operator==(const HeardRequest&) const = default;
};

CWinSingleInstance::Request RecordInto(std::vector<HeardRequest>& heard)
{
    return [&heard](const std::string& document, bool print) {
        heard.push_back({document, print});
    };
}

// Sets environment variables for one test and puts back what was there before.
class ScopedSessionEnvironment {
public:
    ScopedSessionEnvironment()
    {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
            m_Saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    }
    ~ScopedSessionEnvironment()
    {
        for (const Saved& saved : m_Saved) {
            if (saved.wasSet)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }
    ScopedSessionEnvironment(const ScopedSessionEnvironment&) = delete;
    ScopedSessionEnvironment& operator=(const ScopedSessionEnvironment&) = delete;

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> m_Saved;
};

TEST(CWinSingleInstanceRequestTime, AConnectionThatNeverSendsAWholeRequestIsClosed)
{
    EnsureWidgetApplication();
    const QString name = SingleInstanceTestName("late");
    CWinSingleInstance running(name);
    // No wait at all: the connection is closed as soon as the running copy turns to it.
    running.SetRequestMilliseconds(0);
    std::vector<HeardRequest> heard;
    ASSERT_TRUE(running.Listen(RecordInto(heard)));
    for (const QByteArray& sent : {QByteArray(), QByteArray("open %2Ftmp%2Fhalf")}) {
        QLocalSocket waiting;
        waiting.connectToServer(name);
        ASSERT_TRUE(waiting.waitForConnected(kGenerousWaitMilliseconds));
        if (!sent.isEmpty()) {
            waiting.write(sent);
            waiting.flush();
        }
        EXPECT_TRUE(RunEventLoopUntil([&waiting] {
            return waiting.state() == QLocalSocket::UnconnectedState;
        })) << sent.constData();
    }
    EXPECT_TRUE(heard.empty());
}

// A connection that waits holds nobody up: another copy's request is served meanwhile, and
// one that asks to print says so.
TEST(CWinSingleInstanceRequestTime, AWaitingConnectionDoesNotHoldUpAnotherCopy)
{
    EnsureWidgetApplication();
    const QString name = SingleInstanceTestName("beside");
    CWinSingleInstance running(name);
    std::vector<HeardRequest> heard;
    ASSERT_TRUE(running.Listen(RecordInto(heard)));
    QLocalSocket waiting;
    waiting.connectToServer(name);
    ASSERT_TRUE(waiting.waitForConnected(kGenerousWaitMilliseconds));
    waiting.write("open %2Ftmp");
    waiting.flush();

    CWinSingleInstance(name).ActivateOther("/tmp/lab 1.qz3", true);
    CWinSingleInstance(name).ActivateOther("/tmp/lab 2.qz3");
    ASSERT_TRUE(RunEventLoopUntil([&heard] { return heard.size() == 2; }));
    EXPECT_EQ(heard[0], (HeardRequest{"/tmp/lab 1.qz3", true}));
    EXPECT_EQ(heard[1], (HeardRequest{"/tmp/lab 2.qz3", false}));
}

// What a second copy sends is read whole or not at all: a file name's line breaks and bytes
// that are no UTF-8 travel unchanged; anything else asks for nothing.
TEST(CWinSingleInstanceRequest, ADocumentTravelsWholeAndNothingElseIsARequest)
{
    for (const std::string& path :
         {std::string("/home/me/lab 1.qz3"), std::string("/tmp/two\nlines.qz3"),
          std::string("/tmp/caf\xE9.qz3"), std::string()}) {
        std::string read = "untouched";
        const QByteArray line = CWinSingleInstance::RequestLine(path);
        EXPECT_FALSE(line.contains('\n'));
        EXPECT_TRUE(CWinSingleInstance::ReadRequestLine(line, &read)) << path;
        EXPECT_EQ(read, path);
    }
    for (const char* line : {"", "activate please", "open", "open ", "open lab.qz3",
                             "open %2Ftmp%2Fa%00b.qz3", "OPEN %2Flab.qz3", "quit"}) {
        std::string read = "untouched";
        EXPECT_FALSE(CWinSingleInstance::ReadRequestLine(line, &read)) << line;
        EXPECT_EQ(read, "untouched");
    }
    // A request longer than a running copy reads is refused, however it ends.
    const QByteArray tooLong = "open %2F" + QByteArray(CWinSingleInstance::kMaxRequestBytes, 'a');
    std::string read = "untouched";
    EXPECT_FALSE(CWinSingleInstance::ReadRequestLine(tooLong, &read));
    EXPECT_EQ(read, "untouched");
}

// The print switch travels with the document; a print request without a document asks for
// nothing more than a plain one would.
TEST(CWinSingleInstanceRequestTime, APrintRequestIsReadWholeOrNotAtAll)
{
    std::string read;
    bool print = false;
    EXPECT_TRUE(CWinSingleInstance::ReadRequestLine(
        CWinSingleInstance::RequestLine("/home/me/lab.qz3", true), &read, &print));
    EXPECT_EQ(read, "/home/me/lab.qz3");
    EXPECT_TRUE(print);
    EXPECT_TRUE(CWinSingleInstance::ReadRequestLine(
        CWinSingleInstance::RequestLine("/home/me/lab.qz3"), &read, &print));
    EXPECT_FALSE(print);
    EXPECT_EQ(CWinSingleInstance::RequestLine("", true), CWinSingleInstance::RequestLine(""));
    for (const char* line : {"print", "print ", "print lab.qz3", "PRINT %2Flab.qz3",
                             "print %2Ftmp%2Fa%00b.qz3", "printopen %2Flab.qz3"}) {
        read = "untouched";
        print = false;
        EXPECT_FALSE(CWinSingleInstance::ReadRequestLine(line, &read, &print)) << line;
        EXPECT_EQ(read, "untouched");
        EXPECT_FALSE(print);
    }
}

// A copy started on another display (another session of the same user) is not the running
// copy: the window it would raise and the document it would open are on a screen the user
// is not looking at. Screens of one display are one display.
TEST(CWinSingleInstanceDisplay, OnlyACopyOnTheSameDisplayIsTheRunningCopy)
{
    EnsureWidgetApplication();
    ScopedSessionEnvironment environment;
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qunsetenv("WAYLAND_DISPLAY");

    qputenv("DISPLAY", ":34");
    CWinSingleInstance running;
    ASSERT_TRUE(running.Listen({}));
    EXPECT_TRUE(CWinSingleInstance::DefaultName().startsWith(runtime.path() + "/"));
    for (const char* display : {":44", "otherhost:34", ":3"}) {
        qputenv("DISPLAY", display);
        EXPECT_FALSE(CWinSingleInstance().IsAnotherRunning()) << display;
    }
    qputenv("DISPLAY", ":34.0");
    EXPECT_TRUE(CWinSingleInstance().IsAnotherRunning());
}

}  // namespace
