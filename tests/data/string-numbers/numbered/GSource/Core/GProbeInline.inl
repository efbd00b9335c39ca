// A number in a header of another extension is read as well.
inline int InlineWarning() { return 29400; }
