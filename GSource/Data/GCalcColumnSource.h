// GCalcColumnSource: the calculated-column source (type 18, "Calculated Column"), the concrete
// filter source of the system; in filter mode 0 with a histogram or FFT fitter it is also the
// bulk source behind histogram and FFT graphs.
//
// This is its first form: it holds the texts it gives its output columns, the expression and
// the engine function's name, the number of outputs per pipe and the WantNANs flag, copies
// itself for undo, and writes and reads its CalcColumnSource element. The engine function,
// the configuration dialog, the pipes of its own and the recomputation join it with the
// calculated columns.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "GSource/Data/GDataFilterSource.h"

class GCalcColumnSource : public GDataFilterSource {
public:
    // Every constructor installs a calculated-column fitter and turns broadcasting on.
    GCalcColumnSource();
    // The other source's filter part (mode and pipes), then its definition texts.
    explicit GCalcColumnSource(GStdObject* source);
    GCalcColumnSource(int32_t type, GStdObject* parent);
    ~GCalcColumnSource() override;

    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override;
    void CopyInto(GStdObject* target) override;
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;
    static void DeleteUndoData(GUndoObject* record);

    std::string GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    std::string GetShortName() const { return m_ShortName; }
    void SetShortName(std::string name) { m_ShortName = std::move(name); }
    std::string GetUnits() const { return m_Units; }
    void SetUnits(std::string units) { m_Units = std::move(units); }
    std::string GetExpression() const { return m_Expression; }
    void SetExpressionText(std::string expression) { m_Expression = std::move(expression); }
    std::string GetFunctionName() const { return m_FunctionName; }
    void SetFunctionName(std::string name) { m_FunctionName = std::move(name); }
    int32_t GetFunctionID() const { return m_nFunctionID; }
    void SetFunctionID(int32_t id) { m_nFunctionID = id; }
    int32_t GetOutputsPerPipe() const { return m_nOutputsPerPipe; }
    void SetOutputsPerPipe(int32_t count) { m_nOutputsPerPipe = count; }
    bool GetWantNANs() const { return m_bWantNANs; }
    void SetWantNANs(bool want) { m_bWantNANs = want; }
    bool GetEditable() const { return m_bEditable; }
    void SetEditable(bool editable) { m_bEditable = editable; }

private:
    void Initialize();

    int32_t m_nFunctionID = 0;
    std::string m_FunctionName;
    std::string m_Expression;
    std::string m_Name;
    std::string m_ShortName;
    std::string m_Units;
    int32_t m_nOutputsPerPipe = 0;
    bool m_bEditable = false;
    bool m_bWantNANs = true;
};
