// How the text importer splits a line into fields and reads a field's number: which characters
// separate fields, whether a run of them counts as one, whether a field may be quoted, and
// which character other than "." a number may use as its decimal point.
#pragma once

#include <string>
#include <string_view>

struct GTextFieldRule {
    std::string m_Separators = "\t,";
    // Runs of separators count as one and leading ones are skipped, so no field is empty (how
    // names and units lines are split). Otherwise every separator ends a field, so an empty
    // field keeps its place, as a spreadsheet shows it.
    bool m_bRunsAsOne = false;
    // A field that begins with a double quote runs to its closing quote (spreadsheet style).
    bool m_bQuotes = true;
    // Read as the decimal point in a field that holds no "."; none when 0.
    char m_OtherDecimalPoint = 0;
    // A field of blanks is an empty cell rather than a text.
    bool m_bBlankIsEmpty = false;

    // Tabs and commas, as every layout but the export splits its data lines.
    static GTextFieldRule TabsAndCommas();
    // Tabs without quotes: the program's own export, whose numbers may carry the display's
    // decimal point.
    static GTextFieldRule Exported(char displayDecimalPoint);
    // Tabs only, or semicolons only, each reading decimal commas.
    static GTextFieldRule TabsWithDecimalCommas();
    static GTextFieldRule SemicolonsWithDecimalCommas();
    // Runs of blanks, as instruments and programs write columns of numbers lined up.
    static GTextFieldRule Blanks();

    // Whether the text holds no tab, comma or semicolon and each of its lines splits at runs of
    // blanks into the same number (two or more) of fields that are all numbers.
    static bool IsBlankSeparatedNumbers(std::string_view text);

    // The rule for plain columns: blanks for blank-separated numbers (IsBlankSeparatedNumbers);
    // otherwise from the first lines of the text (outside quoted fields, a quoted field being
    // one that opens with a quote where a field begins, as the reader takes it):
    // tabs when they hold tabs, semicolons when they hold semicolons and no tabs, else tabs and
    // commas. A line with commas but without the other separator shows that commas separate
    // fields, and keeps tabs and commas.
    static GTextFieldRule ChooseForPlainColumns(std::string_view text);

    bool operator==(const GTextFieldRule&) const = default;
};
