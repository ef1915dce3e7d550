// SPDX-License-Identifier: GPL-3.0-or-later
// A small source for the check of English texts: one sentence a user would read, one kept, one that
// is no longer in any source, and texts that are no sentences or are never shown.
void Box()
{
    showMessage(QStringLiteral("The file cannot be read."));
    showMessage(QStringLiteral("文件无法读取，请检查文件是否存在。"));
    showMessage(QStringLiteral("Kept as given."));
    qCWarning(lcBox) << "a log line of words"
                     << "its second line";
    const QString col = QStringLiteral("<col name='a' value='b'/>");
    // A comment is "no text shown" either.
    const QChar quote = u'"';
    const QString font = QStringLiteral("WenQuanYi Zen Hei") + quote;
}
