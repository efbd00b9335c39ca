// The month names begin at string 20292, which a comment may say.
constexpr NameList kNameLists[] = {{20292, 12}};
const char* const kShown = "20836";
void Warn() { MessageBoxOK(29400); }
