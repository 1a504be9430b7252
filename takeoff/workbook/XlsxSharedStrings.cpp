#include "XlsxSharedStrings.h"

#include "OoxmlEscapes.h"

#include <QXmlStreamReader>

bool XlsxSharedStrings::read(QXmlStreamReader &xml, int maxCharacters,
                             std::vector<QString> &strings)
{
    // Escapes shrink a text sevenfold at most; keep enough to decide on the limit.
    const qsizetype kept = qsizetype(maxCharacters) * 7 + 8;
    QString text;
    bool inText = false;
    int phonetic = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QStringView name = xml.name();
            if (name == u"si")
                text.resize(0);
            else if (name == u"t")
                inText = phonetic == 0;
            else if (name == u"rPh")
                ++phonetic;
            break;
        }
        case QXmlStreamReader::Characters:
            if (inText && text.size() <= kept)
                text += xml.text().left(kept + 1 - text.size());
            break;
        case QXmlStreamReader::EndElement: {
            const QStringView name = xml.name();
            if (name == u"t")
                inText = false;
            else if (name == u"rPh")
                --phonetic;
            else if (name == u"si") {
                QString entry = OoxmlEscapes::decoded(text).left(maxCharacters + 1);
                entry.squeeze(); // the buffer grew for longer entries
                strings.push_back(std::move(entry));
            }
            break;
        }
        default:
            break;
        }
    }
    return !xml.hasError();
}
