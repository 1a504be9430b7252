#include "MatchingMemory.h"

#include "OrderColumnNames.h"
#include "ProgramTexts.h"

#include <QSettings>
#include <QUrl>

namespace {

const QString Group = QStringLiteral("columnMatching/");

} // namespace

QString MatchingMemory::keyOf(const QStringList &header)
{
    return Group + QString::fromLatin1(QUrl::toPercentEncoding(header.join(u'\t')));
}

std::optional<ColumnChoices> MatchingMemory::recall(const QSettings &settings,
                                                    const QStringList &header)
{
    const QStringList names = settings.value(keyOf(header)).toStringList();
    if (names.isEmpty() || names.size() != header.size())
        return std::nullopt;
    ColumnChoices choices(static_cast<std::size_t>(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!OrderColumnNames::choiceNamed(names[i], choices[static_cast<std::size_t>(i)]))
            return std::nullopt;
    }
    return choices;
}

void MatchingMemory::remember(QSettings &settings, const QStringList &header,
                              const ColumnChoices &choices)
{
    QStringList names;
    for (const ColumnChoice &choice : choices)
        names << OrderColumnNames::name(choice);
    settings.setValue(keyOf(header), names);
}

std::optional<ColumnChoices> MatchingMemory::recallSaved(const QStringList &header)
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QString::fromLatin1(ProgramTexts::Organization),
                             QString::fromLatin1(ProgramTexts::Application));
    return recall(settings, header);
}
