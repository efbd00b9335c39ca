// A compact way to build data worlds in tests, and a fixture around it.
//
// DataWorldBuilder fills the data world of the running brain: data sets by name and columns
// from cell lists written as {1.0, "text", Cell::Empty(), Cell::Struck(4.0)}.
//
// DataWorldFixture builds a brain that records the messages sent to it, attaches a data
// browser window whose state the test sets and reads, and installs scripted dialogs.
#pragma once

#include <string>
#include <vector>

#include "GSource/Data/GDataBrowserState.h"
#include "GSource/Data/GDataBrowserWindow.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/MessageRecordingBrain.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/ScriptedDialogRunner.h"

class GColumn;
class GDataSet;
class GDataWorld;

// One cell as a test writes it.
struct Cell {
    enum Kind {
        kNumber,
        kText,
        kEmpty,
        kStruck
    };
    Cell(double number) : m_Kind(kNumber), m_Number(number) {}  // NOLINT: implicit on purpose
    Cell(const char* text) : m_Kind(kText), m_Text(text) {}     // NOLINT: implicit on purpose
    static Cell Empty() { return Cell(kEmpty, 0.0); }
    static Cell Struck(double number) { return Cell(kStruck, number); }

    Kind m_Kind;
    double m_Number = 0.0;
    std::string m_Text;

private:
    Cell(Kind kind, double number) : m_Kind(kind), m_Number(number) {}
};

class DataWorldBuilder {
public:
    // The data world of the running brain.
    DataWorldBuilder();

    GDataWorld* World() const;
    // A new data set appended to the data world (its name made unique as usual).
    GDataSet* Set(const std::string& name) const;
    // A new column of the set holding exactly the cells, with the units.
    GColumn* Column(GDataSet* set, const std::string& name, const std::vector<Cell>& cells = {},
                    const std::string& units = "") const;
    // Replaces every cell of the column.
    static void Fill(GColumn* column, const std::vector<Cell>& cells);
    // The cells of a column written back in the form above: numbers as their value, texts,
    // "<empty>" and "<struck>".
    static std::vector<std::string> Describe(const GColumn* column);
};

// The window side of the data browser for tests: visible unless hidden, holding the state it
// was given, counting its refreshes and noting how its last rename ended.
class FakeDataBrowserWindow : public GDataBrowserWindow {
public:
    bool IsVisible() override { return m_bVisible; }
    void Show() override { m_bVisible = true; }
    void Hide() override { m_bVisible = false; }
    GDataBrowserState GetState() override { return m_State; }
    void SetState(const GDataBrowserState& state) override
    {
        m_State = state;
        ++m_nSetCount;
    }
    void RefreshWithState(const GDataBrowserState* state) override
    {
        ++m_nRefreshCount;
        if (state != nullptr)
            SetState(*state);
    }
    void EndNameEdit(bool commit) override { m_nEndNameEdit = commit ? 1 : 0; }

    GDataBrowserState m_State{{}, {}, 0, 0};
    bool m_bVisible = true;
    int m_nSetCount = 0;
    int m_nRefreshCount = 0;
    int m_nEndNameEdit = -1;  // -1: never ended
};

// A recording brain that also keeps the identifiers of every announcement of new data
// objects (GDataMsg::kNewDataObjectsAdded).
class DataWorldRecordingBrain : public MessageRecordingBrain {
public:
    int32_t Message(int32_t message, void* data) override;
    std::vector<std::vector<int>> m_Announced;
};

class DataWorldFixture : public CoreFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    DataWorldRecordingBrain* RecordingBrain() const;
    GDataWorld* World() const { return m_Build.World(); }
    // The messages among the given ones that the brain received, in order, and forgets them.
    std::vector<int32_t> TakeBrainMessages(const std::vector<int32_t>& among);
    // A recording object, kept with the temporary objects, that listens to the object.
    RecordingObject* Listen(GStdObject* object);
    // Queues Yes for the question that names the columns computed from the ones about to be
    // deleted, when the delete will ask it.
    void AgreeToDeleteWhatGoesWith(const std::vector<int32_t>& ids);
    // Deletes the object in the data browser, Yes to what goes with it, with what it posted
    // delivered.
    void DeleteInDataBrowser(const GStdObject* object);
    // A calculated column of the set, made as the Data menu makes one (the dialog given the
    // name as long and short name, and the expression), with what it posted delivered.
    void DefineCalculatedColumn(GDataSet* set, const std::string& name,
                                const std::string& expression);
    // Delivers every posted message, in order, as the idle loop does.
    static void DeliverPosted();

    DataWorldBuilder m_Build;
    FakeDataBrowserWindow m_BrowserWindow;
    ScriptedDialogRunner m_Dialogs;
};
