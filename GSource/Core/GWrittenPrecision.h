// How a column shows the numbers written, typed, pasted or imported into it: one rule for all.
// The numbers are noted one at a time, each in constant time, as they come; the rule then gives
// the display precision that shows each as it was written:
// - when the first number is written with an exponent (6.02e23, 2e-04, 1.5E0), significant
//   figures, as many as the most any number was written with;
// - otherwise decimal places, as many as the most any number was written with, so that
//   0.1234567891 and 0.1234567892 show apart and 12345 under 0.5 shows 12345.0;
// - where the places would be more than a double shows (1e-20 among whole numbers), where a
//   number written with an exponent would lose figures in them (5.47e-09 among numbers in nine
//   places shows 0.000000005, alike with 4.58e-09; in three, 5.470E-009 shows it whole), or a
//   whole number is written beyond the integers a double holds exactly (12345678901234567,
//   which a double holds as ...568), significant figures again, never more than a double's
//   figures show as written, so that no figure shows that was never written.
// A column shows at most kMostDigitsShown places or figures: what a double holds.
#pragma once

#include <cstdint>
#include <string_view>

// How one number is written, as the rule notes it.
struct GWrittenForm {
    // The decimal places (WrittenDecimalPlaces, or its mantissa's when an exponent moves the
    // point further than kMostPlacesAnExponentAdds), the significant figures
    // (WrittenSignificantFigures) and whether with an exponent.
    int places = 0;
    int figures = 0;
    bool exponent = false;
    // The places the fixed form needs to show the number whole: its places, or more where an
    // exponent moves the point further (1.5e-12 needs 13 where it gives 1).
    int fixedPlaces = 0;

    // The form of a whole decimal number's text ("." its point, no blanks around it).
    static GWrittenForm Of(std::string_view number);
};

// What the rule gives: decimal places or significant figures, and how many.
struct GShownPrecision {
    bool decimalPlaces = true;
    int digits = 0;
};

class GWrittenPrecision {
public:
    // The most places or figures shown: every double reads back from 17 significant figures.
    static constexpr int kMostDigitsShown = 17;
    // The figures any decimal text of at most this many keeps through a double.
    static constexpr int kFiguresKeptExactly = 15;
    // The most places a number written with an exponent gives a column shown in places
    // (1.5e-3 gives four); beyond them it gives those of its mantissa.
    static constexpr int kMostPlacesAnExponentAdds = 9;

    // Whether a number was noted: the next one noted is the first.
    bool HasNumber() const { return m_bNoted; }
    // Notes one number: how it is written and its value.
    void Note(const GWrittenForm& form, double value);
    // Notes a number whose text is not at hand by the places it is written with; the number is
    // not the first (the first number's form tells the column's form).
    void NotePlaces(int places);
    // Whether the rule gives significant figures while numbers were noted by their places
    // alone: their figures are then taken from their values (NoteFiguresOf).
    bool LacksFigures() const { return m_bPlacesOnly && !Shown().decimalPlaces; }
    // Notes the figures of the shortest text that reads back as the value.
    void NoteFiguresOf(double value);
    // Notes what a column already shows as though its numbers had been written so: its places,
    // or its figures in the exponent form. For a column whose numbers were noted elsewhere (a
    // document's), before the next number typed.
    void NoteShown(const GShownPrecision& shown);
    // The precision that shows every number noted as written; HasNumber must hold.
    GShownPrecision Shown() const;
    void Forget() { *this = GWrittenPrecision(); }

    int MostPlaces() const { return m_nMostPlaces; }
    // At most kMostDigitsShown.
    int MostFigures() const { return m_nMostFigures; }
    bool FirstWithExponent() const { return m_bFirstWithExponent; }

private:
    void NoteMostPlaces(int places);
    void NoteMostFigures(int figures);
    // A number whose places in the fixed form are more than it gives the column's: how it
    // shows in the column's places is noted (PlacesShowFarNumbers).
    void NoteFarNumber(const GWrittenForm& form, double value);
    // Whether every number noted by NoteFarNumber shows each figure written in these places:
    // in the fixed form, where the places reach its last figure; in the exponent form, which
    // NumberToText gives where the fixed form would show the number as 0, where the places
    // after its point show its figures.
    bool PlacesShowFarNumbers(int places) const;

    std::uint16_t m_nMostPlaces = 0;
    std::uint8_t m_nMostFigures = 0;
    bool m_bNoted = false;
    bool m_bFirstWithExponent = false;
    // A whole number was written with more figures than a double keeps.
    bool m_bBeyondExactIntegers = false;
    // A number was noted by its places alone.
    bool m_bPlacesOnly = false;
    // Of the numbers NoteFarNumber noted: the most places the fixed form needs to show one
    // whole, its most figures, and the fewest places in which the fixed form shows one as a
    // number other than 0.
    std::uint16_t m_nMostFarPlaces = 0;
    std::uint16_t m_nMostFarFigures = 0;
    std::uint16_t m_nFewestPlacesShowingFar = UINT16_MAX;
};
