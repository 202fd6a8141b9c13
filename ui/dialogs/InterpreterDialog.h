#pragma once
#include "ui/dialogs/DialogFrame.h"

class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Параметры": which command starts Python, for this run ("ОК") or also
// for later runs ("Сохранить", written to alter.ini).
class TForm6 : public DialogFrame {
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);

    void Edit1Change(QObject *Sender);
    void Button1Click(QObject *Sender);  // "...": browse for an interpreter
    void Button2Click(QObject *Sender);  // "ОК"
    void Button3Click(QObject *Sender);  // "Закрыть"
    void Button4Click(QObject *Sender);  // "Сохранить"

    // The checked radio button's command becomes Interpreter.
    void applyChoice();

    QLabel *Label1, *Label2;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5, *RadioButton6;
    QLineEdit *Edit1;
    QPushButton *Button1, *Button2, *Button3, *Button4;
    QFileDialog *OpenDialog1 = nullptr;  // made when first shown
};
