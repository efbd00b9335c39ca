// How the value of a document element is written: each tag's form is a column of
// GXMBLTagTable.inc, and the document check reads every leaf's value in its tag's form.
#pragma once

enum class GXMBLForm {
    kBlock,           // holds other elements, not a value
    kText,            // anything: names, comments, expressions, cells (they have their own look)
    kInteger,         // one whole number
    kFlag,            // 0 or 1
    kNumber,          // one number
    kTwoNumbers,      // an offset
    kFourNumbers,     // bounds
    kColor,           // three hexadecimal channels
    kIdentifier,      // the object's own identifier
    kReference,       // an object's identifier, 0 for none
    kLooseReference,  // the same, where the object may be gone (the program takes it as none)
    kReferenceList,   // the count, then that many identifiers
    kLooseReferenceList,  // the same, where objects may be gone
    kReferencePairs,      // the count, then that many pairs of identifiers
    kTableColumn,         // a column's identifier and its width
    kTableEdit,           // a row and a column's identifier, which may be gone
    kStyles,              // six flags
    kNumberArray,         // the count, then that many numbers
    kIntegerArray,        // the count, then that many whole numbers
    kDataPipe,            // inputs, outputs and the output data set, one a line
    kDamage,              // no document holds it
};
