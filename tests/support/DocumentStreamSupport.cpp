/*
 * Produces document text from the program, reads it back, and edits or compares such text so that
 * tests can check round trips. The writer's indent depth is shared static state, so the functions
 * that write text themselves first make a GFileIO to start from depth 0. Reading posts messages,
 * and the functions that read a document deliver them all before they return or write again. The
 * remaining helpers work on plain strings and touch no program state.
 */
#include "tests/support/DocumentStreamSupport.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"

std::string WriteDocumentText(const std::function<void(std::ostream&)>& write)
{
    GFileIO resetDepth;
    std::ostringstream stream;
    write(stream);
    // A block left open or closed twice shows up here as a depth other than 0. The text is
    // returned even so, which lets the test go on to compare it.
    EXPECT_EQ(GFileIO::GetIndentDepth(), 0) << "begin and end tags of blocks do not pair up";
    return stream.str();
}

std::string WithoutIDLine(std::string text)
{
    const std::size_t from = text.find("<ID>");
    if (from != std::string::npos)
        text.erase(from, text.find('\n', from) + 1 - from);
    return text;
}

std::string WithCrLf(const std::string& text)
{
    std::string result;
    // Reserves an eighth more for the added CRs: 800 characters reserve 900, enough for 100 line
    // ends. With shorter lines the string simply grows.
    result.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

std::string ReadWholeFile(const std::string& path)
{
    // Binary mode keeps CR LF pairs as they are on Windows, where text mode would turn them into
    // LF.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

testing::AssertionResult SaveAndOpenDocumentAt(GDocument* document, const std::string& path)
{
    document->GetFileRef().AssignPath(path);
    document->SetUserFileName(path);
    if (!document->Save())
        return testing::AssertionFailure() << "File > Save to " << path << " failed";
    GFileRef ref;
    ref.AssignPath(path);
    if (!document->Open(&ref, false))
        return testing::AssertionFailure() << "File > Open of " << path << " failed";
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
    return testing::AssertionSuccess();
}

std::string WithValue(const std::string& text, const std::string& anchor, const std::string& tag,
                      const std::string& value, int* line)
{
    const std::size_t from = text.find(anchor);
    const std::string begin = "<" + tag + ">";
    // A failed search passes npos on to the next one, so the single test on end covers a missing
    // anchor, begin tag or end tag. In those cases line is left untouched.
    const std::size_t at = from == std::string::npos ? from : text.find(begin, from);
    const std::size_t end = at == std::string::npos ? at : text.find("</" + tag + ">", at);
    if (end == std::string::npos)
        return text;
    *line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
    std::string changed = text;
    // Replaces only what lies between the tags. With a three-character begin tag at 4 and the end
    // tag at 8, it starts at 7 and covers 8 - 4 - 3 = 1 character.
    changed.replace(at + begin.size(), end - at - begin.size(), value);
    return changed;
}

std::string ReadIntoEmptiedProgramAndWrite(GApplicationBrain* brain, const std::string& text)
{
    GDocument* document = brain->GetDocument();
    document->DeleteAllChildren();
    document->SetCustomCurveFits({});
    brain->GetDataWorld()->DeleteAllData();
    brain->GetSourceServer()->DeleteAllSources();
    brain->GetMathEngine()->DeleteAllFunctions();
    // The order matters: entries left from an earlier read are cleared first, the read comes next,
    // and the remapping is applied once all elements are in.
    GStdObject::ClearIDRemapping();
    std::istringstream in(text);
    GFileIO reader(&in);
    brain->ReadFromXMBL(reader);
    GStdObject::ApplyIDRemapping();
    // Delivered before writing, so the text shows the state after the posted work is done.
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
    GFileIO resetDepth;
    std::ostringstream out;
    document->WriteToXMBL(out);
    return out.str();
}

std::string DocumentTextWithout(std::initializer_list<const char*> tags)
{
    GFileIO resetDepth;
    std::ostringstream out;
    SendMessageToBrain(GTempMsg::kWriteToXMBLStream, &out);
    std::istringstream lines(out.str());
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        // One matching tag is enough to drop the line. The search is for a substring, so a short
        // tag also drops lines where it is part of a longer word.
        bool stamp = false;
        for (const char* tag : tags)
            stamp = stamp || line.find(tag) != std::string::npos;
        if (!stamp)
            kept += line + "\n";
    }
    return kept;
}

std::string FirstDifferentLine(const std::string& expected, const std::string& actual)
{
    std::istringstream a(expected);
    std::istringstream b(actual);
    std::string x;
    std::string y;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, x));
        const bool moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB)
            return std::string();
        if (!moreA)
            x = "(none)";
        if (!moreB)
            y = "(none)";
        if (x != y)
            return "line " + std::to_string(line) + ": expected " + x + " | got " + y;
    }
}
