// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainTextCheck.h"

#include "MessageBoxPresenter.h"
#include "PelkMessage.h"

#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

namespace {

// Fully opaque, because pixels are compared with it for exact equality, alpha included.
const QRgb kBait = qRgb(0x13, 0xe7, 0x2b);

// One slot for the whole program, so two ShownBoxes must not be alive at once: the second would
// overwrite the presenter the first has to put back.
pelk::MessagePresenter g_previous;

} // namespace

PictureBait::PictureBait()
{
    QImage picture(48, 48, QImage::Format_RGB32);
    picture.fill(kBait);
    const QString file = m_dir.filePath(QStringLiteral("bait.png"));
    if (m_dir.isValid() && picture.save(file))
    {
        m_markup = QStringLiteral("<img src=\"%1\">").arg(QUrl::fromLocalFile(file).toString());
        m_fileNameMarkup = QStringLiteral("<img src='file:%1'>").arg(QString(file).replace(u'/', QStringLiteral("%2F")));
    }
}

bool PictureBait::DrawnOn(const QImage &shot)
{
    // In this format every pixel reads back with alpha 0xff, as kBait has it.
    const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
    int hits = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            hits += rgb.pixel(x, y) == kBait ? 1 : 0;
    // The picture has 48 x 48 = 2304 pixels, so one that is partly covered still counts, while a
    // few stray pixels of the colour do not.
    return hits > 100;
}

QString ReadText(const QLabel *label)
{
    const Qt::TextFormat format = label->textFormat();
    // AutoText is decided by the same test Qt applies, so the text is taken as it stands only
    // where the label shows it so.
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(label->text())))
        return label->text();
    QTextDocument page;
    page.setHtml(label->text());
    return page.toPlainText();
}

QString ReadToolTip(const QString &sTip)
{
    if (!Qt::mightBeRichText(sTip))
        return sTip;
    QTextDocument page;
    page.setHtml(sTip);
    return page.toPlainText();
}

ShownBox LookAt(QMessageBox *box)
{
    ShownBox seen;
    seen.text = box->text();
    seen.plain = box->textFormat() == Qt::PlainText
                 || (box->textFormat() == Qt::AutoText && !Qt::mightBeRichText(box->text()));
    // The box's own label is what a person reads.
    for (const QLabel *label : box->findChildren<QLabel *>()) {
        // The label is found by its text; when none carries the box's text, read stays empty.
        if (label->text() == box->text())
            seen.read = ReadText(label);
    }
    seen.picture = PictureBait::DrawnOn(box->grab().toImage());
    return seen;
}

ShownBoxes::ShownBoxes()
{
    g_previous = pelk::setMessagePresenter([this](const pelk::MessageRequest &request) {
        // The timer has to be started before present, which blocks until the box is closed. It
        // fires in the box's own event loop, where the box is the active modal widget; it is then
        // recorded and closed, and present returns.
        QTimer::singleShot(0, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown.push_back(LookAt(box));
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        return pelk::MessageBoxPresenter::present(request);
    });
}

ShownBoxes::~ShownBoxes()
{
    pelk::setMessagePresenter(g_previous);
}

AnsweredBoxes::AnsweredBoxes(QMessageBox::StandardButton answer) : answer(answer)
{
    m_previous = pelk::setMessagePresenter(&pelk::MessageBoxPresenter::present);
    // A filter on the application sees the events of all its widgets, so boxes that do not come
    // from pelk::showMessage are caught as well.
    qApp->installEventFilter(this);
}

AnsweredBoxes::~AnsweredBoxes()
{
    qApp->removeEventFilter(this);
    pelk::setMessagePresenter(m_previous);
}

bool AnsweredBoxes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    if (auto *files = qobject_cast<QFileDialog *>(watched); files && fileDialogs) {
        // The handler waits for the dialog's own loop, as accepting it inside its show event would
        // be too early. The QPointer turns null if the dialog is deleted before then.
        QTimer::singleShot(0, this, [this, shownDialog = QPointer<QFileDialog>(files)] {
            if (shownDialog)
                fileDialogs(shownDialog);
        });
        return false;
    }
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (!box)
        return false;
    // Looked at once it is laid out and in its own loop.
    QTimer::singleShot(0, this, [this, shownBox = QPointer<QMessageBox>(box)] {
        if (!shownBox)
            return;
        shown.push_back(LookAt(shownBox));
        // A box without the wanted button gives null here and is closed with Escape, so it cannot
        // keep the test waiting.
        if (QAbstractButton *button = answer == QMessageBox::NoButton ? nullptr : shownBox->button(answer))
            button->click();
        else
            QTest::keyClick(shownBox, Qt::Key_Escape);
    });
    return false;
}

void AnsweredBoxes::saveProposedNameIn(const QString &folder, QString *proposed)
{
    // The pointer is kept in the handler and written for each file dialog, so the string must live
    // as long as dialogs may show.
    fileDialogs = [folder, proposed](QFileDialog *dialog) {
        *proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        // The folder is set before the name, since a bare name is taken relative to the dialog's
        // current folder.
        dialog->setDirectory(folder);
        dialog->selectFile(*proposed);
        // Called by name because accept is a protected slot of QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}
