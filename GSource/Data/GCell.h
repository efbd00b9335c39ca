// One entry of a data column: a number or a text, with a status telling whether it counts as
// data. For a number cell the text field caches the formatted display text; the column clears
// the cache whenever its display settings change.
#pragma once

#include <cstdint>
#include <string>

enum GCellStatus : int32_t {
    kCellValid = 1,
    kCellEmpty = 2,
    kCellStruckThrough = 3,
    kCellNoSuchCell = 4,  // only ever an answer, for a row past the end of a column
};

enum GCellKind : int32_t {
    kCellNumber = 1,
    kCellText = 2,
};

class GCell {
public:
    GCell() = default;

    // Both make the cell valid; a text cell keeps whatever value it held.
    void SetValue(double value);
    void SetText(std::string text);
    void SetStatus(int status) { m_nStatus = status; }
    void SetKind(int kind) { m_nKind = kind; }

    double GetValue() const { return m_Value; }
    std::string GetText() const { return m_Text; }
    int GetStatus() const { return m_nStatus; }
    int GetKind() const { return m_nKind; }
    bool IsValid() const { return m_nStatus == kCellValid; }

    // A number cell that is not empty formats its value once and keeps the text; the digits and
    // format are not remembered, so whoever changes them must clear the cache first.
    std::string GetDisplayText(int digits, int format);
    void ClearDisplayText();

    // The value as an output stream writes a double by default (six significant digits).
    std::string GetValueText() const;

private:
    double m_Value = 0.0;
    std::string m_Text;
    int32_t m_nStatus = kCellEmpty;
    int32_t m_nKind = kCellNumber;
};
