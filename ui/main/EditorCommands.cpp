// The editor's commands of the popup menu and the font size buttons.
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

// The menu's commands are the key table's, so that they treat a column or
// line selection as its keys do.
void TForm1::MenuItem1Click(QObject *) { SynEdit1->executeCommand(EditorKeys::ecCut); }
void TForm1::MenuItem2Click(QObject *) { SynEdit1->executeCommand(EditorKeys::ecCopy); }
void TForm1::MenuItem3Click(QObject *) { SynEdit1->pasteFromClipboard(); }
void TForm1::MenuItem4Click(QObject *) { SynEdit1->executeCommand(EditorKeys::ecSelectAll); }
void TForm1::MenuItem6Click(QObject *) { SynEdit1->executeCommand(EditorKeys::ecUndo); }
void TForm1::MenuItem5Click(QObject *) { SynEdit1->executeCommand(EditorKeys::ecRedo); }
void TForm1::MenuItem7Click(QObject *) { stop(); }
// One point per press and no limit: the editor keeps the size asked for and
// bounds only what it draws.
void TForm1::SpeedButton8Click(QObject *) { SynEdit1->setFontSize(SynEdit1->fontSize() - 1); }
void TForm1::SpeedButton9Click(QObject *) { SynEdit1->setFontSize(SynEdit1->fontSize() + 1); }
void TForm1::SynEdit1Change(QObject *) {}

void TForm1::stop()
{
    SynEdit1->appendLine(QByteArrayLiteral("#Остановка закрытия окна"));
    SynEdit1->appendLine(QByteArrayLiteral("input()"));
}
