// Open, Save, Save as and the scratch file.
#include "app/AppState.h"
#include "app/Errors.h"
#include "app/FileStore.h"
#include "app/PathRules.h"
#include "ui/main/FileDialogs.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

namespace {
void nameDocument(const QString &path)
{
    CurrentFile = path;
    CurrentDir = PathRules::directoryPart(CurrentFile) + PathSep;
}

// Where a dialog starts before it has a path of its own: the document's
// folder, or the working directory while the document has no name.
QString documentFolder() { return CurrentFile.isEmpty() ? QString() : CurrentDir; }
}  // namespace

void TForm1::SpeedButton11Click(QObject *)
{
    const QString path = PathRules::directoryPart(ExePath) + PathSep + QStringLiteral("first.py");
    if (PathRules::fileExists(path)) {
        // Loading reads the file before it touches the editor and clears it
        // as it loads, so a first.py that cannot be read costs the user
        // neither the text on screen nor the name it is saved under.
        SynEdit1->loadLinesFromFile(path);
        nameDocument(path);
        return;
    }
    changeWorkingDirectory(ProgramDir);
    const QString created = ProgramDir + QStringLiteral("first.py");
    FileStore::save(created, QByteArray());
    // Loading clears the editor itself, and only once the file is read.
    SynEdit1->loadLinesFromFile(created);
    nameDocument(created);
}

void TForm1::SpeedButton6Click(QObject *)
{
    OpenDialog1->InitialDir = documentFolder();
    // Cancelling keeps the editor as it is: reading the file again would
    // throw away the user's unsaved edits.
    if (!OpenDialog1->Execute())
        return;
    // The document takes the new name only once its text is in the editor;
    // otherwise a later Save would write the old text over the file that
    // could not be opened.
    const QString path = OpenDialog1->FileName;
    SynEdit1->loadLinesFromFile(path);
    nameDocument(path);
}

void TForm1::SpeedButton5Click(QObject *)
{
    if (CurrentFile.isEmpty()) {
        SaveDialog1->InitialDir = documentFolder();
        if (SaveDialog1->Execute())
            nameDocument(SaveDialog1->FileName);
    }
    SynEdit1->saveLinesToFile(CurrentFile);
}

void TForm1::SpeedButton4Click(QObject *)
{
    SaveDialog1->InitialDir = documentFolder();
    if (!SaveDialog1->Execute())
        return;
    nameDocument(SaveDialog1->FileName);
    SynEdit1->saveLinesToFile(CurrentFile);
}
