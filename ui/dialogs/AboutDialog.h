#pragma once
#include <QDialog>

class QLineEdit;
class QRadioButton;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);
};
