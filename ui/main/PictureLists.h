#pragma once
#include <QIcon>
#include <QList>
#include <QSize>

// A numbered set of pictures drawn by us; the pictures are rendered from SVG
// only when a control first paints them.
class PictureList {
public:
    PictureList(QSize size, const QStringList &names);
    QSize size() const { return m_size; }
    qsizetype count() const { return m_icons.size(); }
    QIcon icon(int index) const { return m_icons.value(index); }
    QString name(int index) const { return m_names.value(index); }

    static PictureList *toolbarPictures();  // ImageList1: 12 pictures, 30 x 30
    static PictureList *menuPictures();     // ImageList2: 23 pictures, 16 x 16
    static QIcon applicationIcon();         // 920 x 920, opaque

private:
    QSize m_size;
    QStringList m_names;
    QList<QIcon> m_icons;
};
