// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxPresenter.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <utility>
#include <vector>

namespace {

QMessageBox::Icon boxIcon(pelk::MessageIcon icon)
{
    switch (icon) {
    case pelk::MessageIcon::Information:
        return QMessageBox::Information;
    case pelk::MessageIcon::Warning:
        return QMessageBox::Warning;
    case pelk::MessageIcon::Error:
        return QMessageBox::Critical;
    case pelk::MessageIcon::Question:
        return QMessageBox::Question;
    case pelk::MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

std::vector<std::pair<QMessageBox::StandardButton, pelk::MessageAnswer>> boxButtons(pelk::MessageButtons buttons)
{
    using pelk::MessageAnswer;
    switch (buttons) {
    case pelk::MessageButtons::Ok:
        return {{QMessageBox::Ok, MessageAnswer::Ok}};
    case pelk::MessageButtons::OkCancel:
        return {{QMessageBox::Ok, MessageAnswer::Ok}, {QMessageBox::Cancel, MessageAnswer::Cancel}};
    case pelk::MessageButtons::YesNo:
        return {{QMessageBox::Yes, MessageAnswer::Yes}, {QMessageBox::No, MessageAnswer::No}};
    case pelk::MessageButtons::YesNoCancel:
        return {{QMessageBox::Yes, MessageAnswer::Yes},
                {QMessageBox::No, MessageAnswer::No},
                {QMessageBox::Cancel, MessageAnswer::Cancel}};
    }
    return {{QMessageBox::Ok, MessageAnswer::Ok}};
}

} // namespace

namespace pelk {

MessageAnswer MessageBoxPresenter::present(const MessageRequest &request)
{
    const auto buttons = boxButtons(request.buttons);
    QMessageBox box(boxIcon(request.icon),
                    request.title.isEmpty() ? QApplication::applicationDisplayName() : request.title,
                    request.text, QMessageBox::NoButton, QApplication::activeWindow());
    // Sentences quote what other users typed (a material's, a contact's or a case's name): shown as
    // typed, never laid out as a page that reads the pictures it names.
    box.setTextFormat(Qt::PlainText);
    for (const auto &button : buttons)
        box.addButton(button.first);
    const std::size_t defaultIndex = static_cast<std::size_t>(request.defaultButton - 1);
    box.setDefaultButton(buttons.at(defaultIndex < buttons.size() ? defaultIndex : 0).first);
    // Escape and the close box answer with the last button: Ok, No or Cancel.
    box.setEscapeButton(buttons.back().first);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto &button : buttons) {
        if (button.first == chosen)
            return button.second;
    }
    return buttons.back().second;
}

} // namespace pelk
