// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

class PucListView;

// The footer row under a list: one text per column, each under its column and aligned as its cells,
// following the columns as they are resized, moved, hidden and scrolled; the caption stands in the
// first column shown when that column has no text of its own.
class PELK_USER_CTRL_EXPORT PucListFooter : public QWidget
{
    Q_OBJECT

public:
    PucListFooter(PucListView *view, QWidget *parent = nullptr);
    ~PucListFooter() override;

    QString Caption() const;
    void SetCaption(const QString &sCaption);
    QString Text(qint32 nItemIndex) const;
    void SetText(qint32 nItemIndex, const QString &sText);
    // Removes the caption and every text.
    void Clear();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PucListView *m_view;
    QString m_caption;
    QHash<qint32, QString> m_texts;
};
