// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkMessage.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

#include <functional>

#include <vector>

class QImage;
class QLabel;
class QWidget;

// A small picture of one colour no style paints, written into a folder of the test's own, and the
// markup naming it: a text that carries the markup and is laid out as HTML draws the picture, one
// shown as text does not.
class PictureBait
{
public:
    PictureBait();

    // `<img src="file:///…/bait.png">`, empty when the picture could not be written.
    QString markup() const { return m_markup; }
    // The same markup as a Linux file name may carry it: the folders' "/" written "%2F", which Qt's
    // text document decodes, `<img src='file:%2F…%2Fbait.png'>`.
    QString fileNameMarkup() const { return m_fileNameMarkup; }
    // Whether the picture is drawn on the shot.
    static bool DrawnOn(const QImage &shot);

private:
    QTemporaryDir m_dir;
    QString m_markup;
    QString m_fileNameMarkup;
};

// What a person reads in the label: its text, or the text of the page Qt lays it out as.
QString ReadText(const QLabel *label);

// What a person reads in a tool tip of that text: Qt lays it out as a page when it looks like one.
QString ReadToolTip(const QString &sTip);

// One message box as it was shown.
struct ShownBox
{
    QString text;
    bool plain = false;     // its text is laid out as text
    QString read;           // what a person reads in it
    bool picture = false;   // the bait picture is drawn on it
};

// The message box up now, looked at as shown.
ShownBox LookAt(QMessageBox *box);

// While alive, the boxes of pelk::showMessage are shown by the program's own presenter, looked at
// and closed with their last button (Escape): Ok, No or Cancel.
class ShownBoxes
{
public:
    ShownBoxes();
    ~ShownBoxes();
    ShownBoxes(const ShownBoxes &) = delete;
    ShownBoxes &operator=(const ShownBoxes &) = delete;

    std::vector<ShownBox> shown;
};

// While alive, every message box that shows, the program's own or one of Qt's, is looked at as shown
// and answered with `answer` (NoButton: Escape, its last button); file dialogs are handed to
// fileDialogs. The boxes of pelk::showMessage are shown by the program's own presenter meanwhile.
class AnsweredBoxes : public QObject
{
public:
    explicit AnsweredBoxes(QMessageBox::StandardButton answer = QMessageBox::NoButton);
    ~AnsweredBoxes() override;

    std::vector<ShownBox> shown;
    QMessageBox::StandardButton answer;
    // When set, run on each file dialog once it shows (to choose a file and accept it).
    std::function<void(QFileDialog *)> fileDialogs;
    // Sets fileDialogs to save under the name each dialog proposes (kept in *proposed) into folder.
    void saveProposedNameIn(const QString &folder, QString *proposed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    pelk::MessagePresenter m_previous;
};
