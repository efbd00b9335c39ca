/*
 * Walks the page's XML tokens once and gathers texts, links and ids into a HelpPage. Two depth
 * counters, one for control spans and one for code elements, follow the nesting, so text inside
 * inner tags still belongs to the outer element. An error ends the walk and is left in m_Error
 * beside what was collected until then.
 */
#include "tests/support/HelpPageReader.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

bool IsLocal(const QString& reference)
{
    return !reference.isEmpty() && !reference.contains(QLatin1String("://")) &&
           !reference.startsWith(QLatin1String("mailto:"));
}

// Splits a link into its file and fragment parts; a link to "#id" alone names the page itself.
void AddReference(const QString& reference, const std::string& pageName, HelpPage& page)
{
    // On page a.html, a link to b.html#x gives the file b.html and the fragment b.html#x, while #x
    // alone gives just the fragment a.html#x.
    if (!IsLocal(reference))
        return;
    const qsizetype hash = reference.indexOf(u'#');
    const QString file = hash < 0 ? reference : reference.left(hash);
    if (!file.isEmpty())
        page.m_LocalLinks.push_back(file.toStdString());
    if (hash >= 0)
        page.m_Fragments.push_back((file.isEmpty() ? pageName : file.toStdString()) + "#" +
                                   reference.mid(hash + 1).toStdString());
}

}  // namespace

HelpPage ReadHelpPage(const std::string& path)
{
    HelpPage page;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        page.m_Error = "cannot open " + path;
        return page;
    }
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    const std::string pageName = path.substr(path.rfind('/') + 1);
    QXmlStreamReader reader(&file);
    int controlDepth = 0;  // nesting inside a control text span
    QString controlText;
    int codeDepth = 0;  // nesting inside a code element
    QString codeText;
    while (!reader.atEnd()) {
        reader.readNext();
        // Such an entity arrives as a token and not as a reader error, so it is turned into one
        // here.
        if (reader.isEntityReference()) {
            page.m_Error = "undeclared entity " + reader.name().toString().toStdString();
            break;
        }
        if (reader.isCharacters() && controlDepth > 0)
            controlText += reader.text();
        // The depth falls only while inside a span and reaches 0 at the span's own end tag, not at
        // that of an inner element.
        if (reader.isEndElement() && controlDepth > 0 && --controlDepth == 0)
            page.m_ControlTexts.push_back(controlText.simplified().toStdString());
        if (reader.isCharacters() && codeDepth > 0)
            codeText += reader.text();
        if (reader.isEndElement() && codeDepth > 0 && --codeDepth == 0)
            page.m_CodeTexts.push_back(codeText.toStdString());
        if (!reader.isStartElement())
            continue;
        const QStringView name = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        // Must come before the span test below: counted after it, a new span would start at depth
        // 2 and its end tag would not bring it to 0.
        if (controlDepth > 0)
            ++controlDepth;
        if (codeDepth > 0)
            ++codeDepth;
        else if (name == u"code") {
            codeDepth = 1;
            codeText.clear();
        }
        // readElementText reads through the end tag and raises an error if the title holds another
        // element; the check after the loop reports it.
        if (name == u"title")
            page.m_Title = reader.readElementText().simplified().toStdString();
        else if (name == u"p")
            ++page.m_nParagraphs;
        else if (name == u"span" &&
                 attributes.value(QStringLiteral("class")) == QStringLiteral("ui") &&
                 controlDepth == 0) {
            controlDepth = 1;
            controlText.clear();
        }
        if (attributes.hasAttribute(QStringLiteral("id")))
            page.m_IDs.push_back(attributes.value(QStringLiteral("id")).toString().toStdString());
        for (const QString& reference : {QStringLiteral("href"), QStringLiteral("src")})
            if (attributes.hasAttribute(reference))
                AddReference(attributes.value(reference).toString(), pageName, page);
    }
    // The first error stays: an entity message set in the loop is not overwritten.
    if (reader.hasError() && page.m_Error.empty())
        page.m_Error = QStringLiteral("line %1: %2")
                           .arg(reader.lineNumber())
                           .arg(reader.errorString())
                           .toStdString();
    return page;
}
