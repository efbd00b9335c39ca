// The cells that the text importer read for one column, kept compactly until the column is
// made: one value per row once a row is a number; once rows differ in what they hold (a
// number, a text or an empty field), what each row holds; the texts by row, in the form the
// column stores them, so that the column takes them without a copy; and the decimal places its
// numbers were written with, with how its first number was written, which give the column its
// display precision. A column of texts alone costs its texts, and a file of texts about what a
// file of numbers costs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GWrittenPrecision.h"
#include "GSource/Data/GCellStore.h"
#include "GSource/Data/GCellTexts.h"

class GColumn;

struct GTextImportColumn {
    using Filled = GCellStore::Filled;

    // One a row, a row that is not a number holding 0; empty, without room, while no row is a
    // number.
    std::vector<double> m_Values;
    // Empty while every row holds m_EveryRow; from the first row that holds something else,
    // what each row holds (a GCellStore::Filled), with room for the column's rows taken at once.
    std::vector<std::uint8_t> m_Filled;
    // The rows while every row holds m_EveryRow, and that is not a number.
    std::size_t m_nSameRows = 0;
    // The texts of the text rows that are not empty, by row; made with the first such text,
    // as most columns of a wide file hold none.
    std::unique_ptr<GCellTexts> m_pTexts;
    // How the numbers read are written, which tells how the column shows them.
    GWrittenPrecision m_Written;
    // Beside the places rather than the arrays, so that the column takes 8 bytes less: a wide
    // file holds one for each of its thousands of columns.
    Filled m_EveryRow = Filled::kValidNumber;
    // The rows the column is expected to hold (see ExpectRows).
    std::size_t m_nExpectedRows = 0;

    std::size_t Rows() const
    {
        if (!m_Filled.empty())
            return m_Filled.size();
        return m_EveryRow == Filled::kValidNumber ? m_Values.size() : m_nSameRows;
    }
    // The rows the column will hold: the values take room for them all when the first number
    // comes, asked of the system in large pages where it offers them, so that a long column
    // costs few page faults; a column that holds no number (dates, times, words) takes none.
    void ExpectRows(std::size_t rows) { m_nExpectedRows = rows; }
    void AppendNumber(double value)
    {
        if (m_Filled.empty()) {
            if (m_EveryRow == Filled::kValidNumber) {
                if (m_Values.size() == m_Values.capacity()) [[unlikely]]
                    ReserveValues();
                m_Values.push_back(value);
                return;
            }
        } else if (!m_Values.empty()) {
            // Rows that differ, their values kept (one a row): a file's usual mixed column.
            m_Values.push_back(value);
            m_Filled.push_back(static_cast<std::uint8_t>(Filled::kValidNumber));
            return;
        }
        AppendNumberAmongOthers(value);
    }
    // Whether the rows already differ in what they hold and keep their values, so that a
    // number and another row are appended alike (see AppendNumberOrOther).
    bool KeepsWhatEachRowHolds() const { return !m_Filled.empty() && !m_Values.empty(); }
    // For a column that KeepsWhatEachRowHolds: when `other`, a row holding otherKind, whose
    // value must be 0 (as the record reader gives an empty field's); else the number, its
    // places noted. Without a branch on which it is, as a file's empty fields come at random.
    [[gnu::always_inline]] void AppendNumberOrOther(double value, int places, bool other,
                                                    Filled otherKind)
    {
        m_Values.push_back(value);
        m_Filled.push_back(static_cast<std::uint8_t>(other ? otherKind : Filled::kValidNumber));
        if (!other)
            m_Written.NotePlaces(places);
    }
    // Whether a number was read yet: the next one read is the column's first.
    bool HasNumberNoted() const { return m_Written.HasNumber(); }
    // Whether the column's next number must be noted from its text, not by its places alone:
    // its first number, and every number of a column shown in significant figures.
    bool NeedsWrittenText() const
    {
        return !m_Written.HasNumber() || !m_Written.Shown().decimalPlaces;
    }
    // Notes how a number of the column was written.
    void NoteWritten(const GWrittenForm& form, double value) { m_Written.Note(form, value); }
    // Notes the decimal places a number of the column, not its first, was written with.
    void NotePlaces(int places) { m_Written.NotePlaces(places); }
    // A valid text cell, empty or not.
    void AppendText(std::string_view text)
    {
        // The next text of a column of texts alone (dates, times, words): its row is their
        // count.
        if (m_Filled.empty() && m_EveryRow == Filled::kValidText && m_pTexts != nullptr &&
            !text.empty()) {
            m_pTexts->Set(static_cast<int32_t>(m_nSameRows), text);
            ++m_nSameRows;
            return;
        }
        if (!text.empty()) {
            if (m_pTexts == nullptr)
                m_pTexts = std::make_unique<GCellTexts>();
            m_pTexts->Set(static_cast<int32_t>(Rows()), text);
        }
        AppendOther(Filled::kValidText);
    }
    void AppendEmptyCell() { AppendOther(Filled::kEmptyCell); }

    // Appends the cells to the column, the runs of numbers each in one piece, and gives the
    // column, when it read a number, the precision that shows its numbers as they were written
    // (GWrittenPrecision). The column takes the arrays themselves, without a copy.
    void MoveInto(GColumn* column);

private:
    void AppendOther(Filled what)
    {
        if (!m_Filled.empty()) {
            m_Filled.push_back(static_cast<std::uint8_t>(what));
            if (!m_Values.empty())
                m_Values.push_back(0.0);
            return;
        }
        if (Rows() == 0)
            m_EveryRow = what;
        if (m_EveryRow == what) {
            ++m_nSameRows;
            return;
        }
        AppendUnlike(what);
    }
    // Room for the expected rows' values, unless the values have it already.
    void ReserveValues();
    // A row holding something else than the rows before it.
    void AppendUnlike(Filled what);
    void AppendNumberAmongOthers(double value);
    // Gives every row what it holds, before a row holds something else.
    void SpellOutFilled();
};
