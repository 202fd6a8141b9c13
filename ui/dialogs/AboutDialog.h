#pragma once
#include "ui/dialogs/DialogFrame.h"

class QFrame;
class QPlainTextEdit;
class QTabWidget;

// "О проекте Mirel": version, description and participants on three tabs.
class TForm5 : public DialogFrame {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

    void FormActivate(QObject *Sender);  // Memo1 shows VersionText

    QFrame *Panel1, *Panel2, *Panel3, *Panel4;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    QPlainTextEdit *Memo1, *Memo2, *Memo3;

protected:
    void shown() override;
};
