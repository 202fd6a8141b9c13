/*
 * Wraps a non-native QFileDialog for opening and saving. Execute splits the filter string into
 * caption and pattern pairs and opens at the last confirmed file or at the initial folder. While
 * the dialog is open it filters the file list by the selected pair's own patterns. On acceptance
 * the path is made absolute, may gain an extension through applyExtensionRule, and has its links
 * resolved by resolvedPath. It is then stored in FileName along with the 1-based FilterIndex. When
 * onShown is set, it runs once the modal loop has started.
 */
#include "ui/main/FileDialogs.h"

#include "app/ByteText.h"
#include "app/PathRules.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTimer>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

std::function<void(QFileDialog *)> TFileDialog::onShown;

TFileDialog::TFileDialog(Kind kind, const QString &filter, QObject *parent)
    : QObject(parent), Filter(filter), m_kind(kind)
{
}

QList<TFileDialog::FilterChoice> TFileDialog::parseFilter(const QString &filter)
{
    QList<FilterChoice> choices;
    if (filter.isEmpty())
        return choices;
    // Captions and patterns alternate: "Python|*.py|All|*.*" gives the pairs (Python, *.py) and
    // (All, *.*).
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString caption = parts.at(i);
        // A caption without its pattern filters by the caption itself.
        const QString pattern = i + 1 < parts.size() ? parts.at(i + 1) : caption;
        choices.append({caption, pattern});
    }
    return choices;
}

namespace {
bool somethingNamed(const QString &path)
{
    struct stat st;
    // lstat rather than stat, so a dangling symbolic link still counts as an existing name, and
    // the extension rule leaves it unchanged.
    return ::lstat(ByteText::toBytes(path).constData(), &st) == 0;
}

QByteArray canonical(const QByteArray &path)
{
    char buf[PATH_MAX];
    // Empty when realpath fails, for example when the path or one of its folders does not exist;
    // callers treat empty as failure.
    return ::realpath(path.constData(), buf) ? QByteArray(buf) : QByteArray();
}

QStringList patternsOf(const QString &pattern)
{
    QStringList patterns;
    // Empty pieces are dropped and each piece is trimmed, so "*.py; *.pyw" gives "*.py" and
    // "*.pyw".
    for (const QString &p : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = p.trimmed();
        // "All files" means all of them, also those without a dot in the name.
        patterns << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return patterns;
}
}  // namespace

QString TFileDialog::applyExtensionRule(const QString &path, const QString &pattern, const QString &defaultExt)
{
    // Only the file name part is checked for a dot, so a dot in a folder name does not count as an
    // extension.
    if (PathRules::fileNamePart(path).contains(QLatin1Char('.')) || somethingNamed(path))
        return path;
    // Only the first pattern counts: "*.py;*.pyw" gives ".py". With "*.*" the extension ".*" has a
    // wildcard and "*" has no dot, so both fall back to defaultExt.
    const QString first = pattern.section(QLatin1Char(';'), 0, 0).trimmed();
    const qsizetype dot = first.lastIndexOf(QLatin1Char('.'));
    QString ext = dot >= 0 ? first.mid(dot) : QString();
    if (ext.size() < 2 || ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?'))
        || ext.contains(QLatin1Char('[')))
        ext = defaultExt;
    // A default given without its dot, such as "py", still gives "name.py"; an empty default
    // leaves the path unchanged.
    if (!ext.isEmpty() && !ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    return path + ext;
}

QString TFileDialog::resolvedPath(const QString &path)
{
    QByteArray current = ByteText::toBytes(QDir::cleanPath(PathRules::absoluteFromWorkingDirectory(path)));
    // The hop limit ends a chain or cycle of links that never reaches an existing file.
    for (int hops = 0; hops < 40; ++hops) {
        const QByteArray found = canonical(current);
        if (!found.isEmpty())
            return ByteText::toText(found);
        // A link to a file still to be created: the file is its target.
        const QByteArray target = PathRules::linkTarget(current);
        if (target.isEmpty())
            break;
        current = ByteText::toBytes(QDir::cleanPath(ByteText::toText(target)));
    }
    // With nothing existing, only the folder part is resolved and the last name is appended; a
    // slash at index 0 means the root folder. If even the folder cannot be resolved, the cleaned
    // path is returned as it is.
    const qsizetype slash = current.lastIndexOf('/');
    const QByteArray folder = canonical(slash > 0 ? current.left(slash) : QByteArray("/"));
    if (folder.isEmpty())
        return ByteText::toText(current);
    return ByteText::toText((folder.endsWith('/') ? folder : folder + '/') + current.mid(slash + 1));
}

bool TFileDialog::Execute()
{
    const QList<FilterChoice> choices = parseFilter(Filter);
    QStringList captions;
    for (const FilterChoice &c : choices)
        captions << c.caption;

    QFileDialog dialog(qobject_cast<QWidget *>(parent()));
    dialog.setObjectName(objectName());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(m_kind == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!captions.isEmpty())
        dialog.setNameFilters(captions);

    // The dialog would take the patterns from the captions' parentheses;
    // the filter string's own patterns are the ones that count.
    auto usePattern = [&dialog, &choices, &captions](const QString &caption) {
        const qsizetype i = captions.indexOf(caption);
        if (i < 0)
            return;
        if (auto *model = dialog.findChild<QFileSystemModel *>())
            model->setNameFilters(patternsOf(choices.at(i).pattern));
    };
    // Queued, so that it comes after the dialog's own reaction to the change.
    auto useSelected = [&dialog, usePattern] { usePattern(dialog.selectedNameFilter()); };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useSelected, Qt::QueuedConnection);
    if (auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
        QObject::connect(combo, &QComboBox::currentIndexChanged, &dialog, useSelected, Qt::QueuedConnection);
    if (!captions.isEmpty()) {
        // qBound keeps a stale FilterIndex inside the list: 0 selects the first choice, and 7 with
        // three choices selects the last.
        const QString selected = captions.at(qBound(1, FilterIndex, int(captions.size())) - 1);
        dialog.selectNameFilter(selected);
        usePattern(selected);
    }

    const QFileInfo last(FileName);
    // The last confirmed file's folder is used only while it is still a directory; otherwise
    // InitialDir, or the working directory.
    if (!FileName.isEmpty() && QFileInfo(last.absolutePath()).isDir()) {
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    } else {
        const QString start = InitialDir.isEmpty() || !QFileInfo(InitialDir).isDir() ? QDir::currentPath() : InitialDir;
        dialog.setDirectory(start);
    }

    if (onShown)
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (onShown)
                onShown(&dialog);
        });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty())
        return false;

    const qsizetype index = captions.indexOf(dialog.selectedNameFilter());
    // With no filter choices the pattern is empty, so only DefaultExt can be appended.
    const QString pattern = index >= 0 ? choices.at(index).pattern : QString();
    FileName = resolvedPath(applyExtensionRule(PathRules::absoluteFromWorkingDirectory(chosen), pattern, DefaultExt));
    // FilterIndex changes only when the selected caption is one of the listed choices.
    if (index >= 0)
        FilterIndex = int(index) + 1;
    return true;
}
