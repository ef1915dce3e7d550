// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMatItemeBook.h"

#include "LibraryThisUtils.h"
#include "MatItemRules.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PelkFileDialog.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Edits an electronic document: a file, its type, descriptive fields and a group. In new mode the
// user types or browses to a path, and LeaveFileName derives a name and a type from it; in the
// other modes the file and type are fixed and only shown. MatEBookRules holds the rules for paths,
// types, checks and columns, m_values is the record between row and controls, and m_types is the
// parsed type list used for both the browse filter and the path rules. LoadLists therefore has to
// run before a path is handled, or no type can be matched.
const QString kFileTypeList = QStringLiteral("s_s_doc_file_type");

} // namespace

frmMatItemeBook::frmMatItemeBook(QWidget *parent)
    : frmMatGroupItemBase(parent, QStringLiteral("电子文档"), "btn.addnew.gif", MatItemRules::kEBook)
{
    setObjectName(QStringLiteral("frmMatItemeBook"));
    const auto line = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    txtFileName = line("txtFileName");
    cmdBrowse = new QToolButton(this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    icDocFileType = new QComboBox(this);
    icDocFileType->setObjectName(QStringLiteral("icDocFileType"));
    icDocFileType->setEditable(false);
    txtName = line("txtName");
    txtDesc = new QPlainTextEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setTabChangesFocus(true);
    txtAuthor = line("txtAuthor");
    txtVersion = line("txtVersion");
    txtRemark = line("txtRemark");
    // The group controls exist only after this call; the minimum widths and the tab order below
    // use them.
    QGroupBox *frame = BuildGroupFrame();

    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(txtFileName, 1);
    fileRow->addWidget(cmdBrowse);
    auto *fields = new QGridLayout;
    fields->addWidget(label(QStringLiteral("文档资料："), txtFileName), 0, 0);
    fields->addLayout(fileRow, 0, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("文件类型："), icDocFileType), 1, 0);
    fields->addWidget(icDocFileType, 1, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("名　　称："), txtName), 2, 0);
    fields->addWidget(txtName, 2, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("详细说明：（所输入的内容用于检索）"), txtDesc), 3, 0, 1, 4);
    fields->addWidget(txtDesc, 4, 0, 1, 4);
    fields->addWidget(label(QStringLiteral("作　　者："), txtAuthor), 5, 0);
    fields->addWidget(txtAuthor, 5, 1);
    fields->addWidget(label(QStringLiteral("版　　本："), txtVersion), 5, 2);
    fields->addWidget(txtVersion, 5, 3);
    fields->addWidget(label(QStringLiteral("备　　注："), txtRemark), 6, 0);
    fields->addWidget(txtRemark, 6, 1, 1, 3);
    // The author column gets twice the stretch of the version column: of 90 spare pixels, 60 go to
    // the author and 30 to the version.
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(3, 1);
    fields->setRowStretch(4, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addWidget(frame);
    layout->addLayout(ButtonRow());
    const int glyph = fontMetrics().horizontalAdvance(u'文');
    txtFileName->setMinimumWidth(glyph * 24);
    txtDesc->setMinimumHeight(txtName->sizeHint().height() * 4);
    icMyGroup->setMinimumWidth(glyph * 14);
    icSysGroup->setMinimumWidth(glyph * 14);

    // The browse button stands last, so Tab goes from the path straight to the file type; the
    // button is still reached at the end of the chain.
    QWidget *order[] = {txtFileName, icDocFileType, txtName,   txtDesc,    txtAuthor, txtVersion, txtRemark, optMyMat,
                        optSysMat,   icMyGroup,     icSysGroup, cmdAddNew, cmdOK,     cmdCancel,  cmdBrowse};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QWidget *box : {static_cast<QWidget *>(txtFileName), static_cast<QWidget *>(txtName),
                         static_cast<QWidget *>(txtAuthor), static_cast<QWidget *>(txtVersion),
                         static_cast<QWidget *>(txtRemark), static_cast<QWidget *>(optMyMat),
                         static_cast<QWidget *>(optSysMat), static_cast<QWidget *>(icMyGroup),
                         static_cast<QWidget *>(icSysGroup)})
        WatchSingleLine(box);
    WatchMultiLine(txtDesc);
    // Browsing and typing end in the same method: BrowseFile calls LeaveFileName itself, and a
    // typed path gets there when the box is left or Enter is pressed.
    connect(cmdBrowse, &QToolButton::clicked, this, [this] { BrowseFile(); });
    connect(txtFileName, &QLineEdit::editingFinished, this, [this] { LeaveFileName(); });
}

frmMatItemeBook::~frmMatItemeBook() = default;

void frmMatItemeBook::LoadLists()
{
    // The file types: a list that cannot be had leaves the combo and the filter empty, silently.
    QObject *object = nullptr;
    PdsLookupDataMgr *lookup = nullptr;
    // The host hands out a plain QObject, and qobject_cast gives null if it is of another class,
    // so the check on lookup below covers both a failed query and a wrong type.
    if (HostObj() && HostObj()->QueryObject(HOID_LOOKUPDATAMGR, object))
        lookup = qobject_cast<PdsLookupDataMgr *>(object);
    QString typesXml;
    if (lookup && lookup->GetLookupDataXml(kFileTypeList, typesXml, QStringLiteral("_type_"), true, true)) {
        // The whole list is parsed for the filter and the path rules, while the combo is loaded
        // with a condition on material_flag. A type can therefore be known to the rules and still
        // not be found in the combo.
        m_types = MatEBookRules::MaterialTypes(typesXml);
        if (m_cDataCtrlHelper->LoadXml(typesXml))
            m_cDataCtrlHelper->ImageCombo_LoadData(icDocFileType, QStringLiteral("_type_"), QStringLiteral("_code_"),
                                                   QStringLiteral("_name_"), QStringLiteral("_code_"), {},
                                                   QStringLiteral("material_flag"), QStringLiteral("0"),
                                                   QStringLiteral("!="));
    }
    // No type is preselected, so a new document has none until the path or the user decides it.
    icDocFileType->setCurrentIndex(-1);

    // The groups come after the types because LoadGroups works with the same m_cDataCtrlHelper.
    LoadGroups();
}

// The path box is missing here on purpose: it is open in new mode only, and ApplyModeExtra handles
// it together with the type.
QList<QWidget *> frmMatItemeBook::EditBoxes() const
{
    return {txtName, txtDesc, txtAuthor, txtVersion, txtRemark};
}

void frmMatItemeBook::ApplyModeExtra()
{
    const bool isNew = Mode() == PCU_DIOPMODE_NEW;
    // The file and its type are chosen once, when the document comes in.
    txtFileName->setReadOnly(!isNew);
    // A read-only box still lets the user select and copy the path, unlike a disabled one, but it
    // looks like an open one; the window colour shows that it is not.
    txtFileName->setStyleSheet(isNew ? QString() : QStringLiteral("QLineEdit { background: palette(window); }"));
    cmdBrowse->setEnabled(isNew);
    // The lock set by LeaveFileName is respected, so applying the mode again does not reopen a
    // type that follows from the path.
    icDocFileType->setEnabled(isNew && !m_bTypeLocked);
    ApplyGroupMode();
}

void frmMatItemeBook::ReadColumns(const PcuGeneralItems &cRow)
{
    // The mode decides how the row is read, so it has to be set before the row arrives.
    MatEBookRules::ReadColumns(cRow, Mode() == PCU_DIOPMODE_NEW, m_values);
    m_sGUID = m_values.guid;
}

void frmMatItemeBook::WriteColumns(PcuGeneralItems &cRow) const
{
    // The same new-mode flag goes to the writer, which takes its values from m_values;
    // CollectInput has to run first for the controls to count.
    MatEBookRules::WriteColumns(m_values, HostObj() ? HostObj()->GetCurrentEmpGUID() : QString(),
                                Mode() == PCU_DIOPMODE_NEW, cRow);
}

void frmMatItemeBook::ShowData()
{
    // Setting the text by code does not emit editingFinished, so showing a record does not send
    // its path through LeaveFileName and the stored name and type stay.
    txtFileName->setText(m_values.fileName);
    txtName->setText(m_values.name);
    ShowMultiLine(txtDesc, m_values.desc);
    txtAuthor->setText(m_values.author);
    txtVersion->setText(m_values.version);
    txtRemark->setText(m_values.remark);
    // Type 0 means none. It is caught before the lookup, and a type that is not in the combo
    // clears the selection in the same way.
    if (m_values.fileType == 0 ||
        !m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icDocFileType, QString::number(m_values.fileType)))
        icDocFileType->setCurrentIndex(-1);
    ShowGroup(m_values.group);
    txtName->setFocus();
}

qint32 frmMatItemeBook::ChosenType() const
{
    const std::optional<QString> id = ChoiceOf(icDocFileType);
    // No selection comes out as 0, the value that ShowData and LeaveFileName treat as no type.
    return id ? EngineUtils::StrToLong(*id, 0) : 0;
}

void frmMatItemeBook::CollectInput()
{
    // The GUID is set before EnsureGuids runs; the other way round, the assignment would overwrite
    // the one just ensured.
    m_values.guid = m_sGUID;
    m_values.name = txtName->text().trimmed();
    m_values.desc = ReadMultiLine(txtDesc);
    m_values.author = txtAuthor->text().trimmed();
    m_values.version = txtVersion->text().trimmed();
    m_values.remark = txtRemark->text().trimmed();
    // Outside new mode the path and the type keep the values read from the row, whatever the
    // controls show. This matters for a type the combo does not hold: ChosenType would give 0 and
    // the stored type would be lost.
    if (Mode() == PCU_DIOPMODE_NEW) {
        m_values.fileName = txtFileName->text().trimmed();
        m_values.fileType = ChosenType();
        MatEBookRules::EnsureGuids(m_values);
        // The base takes over the ensured GUID, so a second collect of the same document starts
        // from it and not from an empty one.
        m_sGUID = m_values.guid;
    }
    m_values.group = ChosenGroup(m_values.group);
}

bool frmMatItemeBook::ValidateInput()
{
    MatEBookRules::Values input;
    input.name = txtName->text();
    input.fileName = txtFileName->text();
    input.fileType = ChosenType();
    // The last argument is true only for a new document whose path box can be typed in, so an
    // existing document is not held to the rules for a path the user cannot change.
    const MatEBookRules::Verdict verdict = MatEBookRules::Validate(
        input, CountingCombo()->currentIndex() >= 0, Mode() == PCU_DIOPMODE_NEW && !txtFileName->isReadOnly());
    if (verdict.passed)
        return true;
    // A verdict on neither name, path nor type falls to the group combo of the checked option.
    QWidget *control = CountingCombo();
    if (verdict.field == MatEBookRules::Field::Name)
        control = txtName;
    else if (verdict.field == MatEBookRules::Field::FileName)
        control = txtFileName;
    else if (verdict.field == MatEBookRules::Field::FileType)
        control = icDocFileType;
    return FailAt(control, verdict.message);
}

void frmMatItemeBook::ClearData()
{
    m_values.guid = m_sGUID;
    // The path and the type are taken from the controls again, so ClearForNext works on what the
    // dialog shows and not on an older collected state.
    m_values.fileName = txtFileName->text().trimmed();
    m_values.fileType = ChosenType();
    MatEBookRules::ClearForNext(m_values);
    m_sGUID.clear();
}

void frmMatItemeBook::BrowseFile()
{
    if (Mode() != PCU_DIOPMODE_NEW)
        return;
    // The name in the box may have come with the record: a missing file is told plainly, never in
    // Qt's own box, which lays a name out as a page. A typed path opens at its file; else where the
    // user last chose, else his documents or home, never the folder the program started in.
    pelk::FileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("cmdlgFile"));
    dialog.setWindowTitle(QStringLiteral("选择添加到卷宗的文档"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // BrowseFilter joins its entries with ";;", the separator Qt uses in filter strings, while
    // setNameFilters wants them as a list.
    dialog.setNameFilters(MatEBookRules::BrowseFilter(m_types).split(QStringLiteral(";;")));
    const QString preset = txtFileName->text().trimmed();
    const QFileInfo presetInfo(preset);
    // The folder has to exist, the file need not: with "D:/docs/a.pdf" the dialog opens in D:/docs
    // with a.pdf preset if D:/docs is there. Otherwise only the file name is carried over into
    // another start folder.
    if (!preset.isEmpty() && presetInfo.absoluteDir().exists()) {
        dialog.setDirectory(presetInfo.absoluteDir());
        dialog.selectFile(presetInfo.fileName());
    } else {
        QString start = m_sLastFolder;
        if (start.isEmpty()) {
            start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            // Qt may return an empty path for the documents folder, or one that does not exist, so
            // both are checked before falling back to the home folder.
            if (start.isEmpty() || !QFileInfo(start).isDir())
                start = QDir::homePath();
        }
        dialog.setDirectory(start);
        if (!preset.isEmpty())
            dialog.selectFile(presetInfo.fileName());
    }
    // The test for an empty selection protects constFirst below, which must not be called on an
    // empty list. Cancelling leaves the path, the name and the remembered folder unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().constFirst();
    m_sLastFolder = QFileInfo(chosen).absolutePath();
    txtFileName->setText(chosen);
    // setText does not emit editingFinished, so the name and type for the chosen file are worked
    // out by this direct call.
    LeaveFileName();
}

void frmMatItemeBook::LeaveFileName()
{
    if (Mode() != PCU_DIOPMODE_NEW || txtFileName->isReadOnly())
        return;
    // The name already typed goes in with the path, so the rules can take it into account;
    // whatever they return replaces the text of the name box.
    const MatEBookRules::PathChoice choice = MatEBookRules::LeavePath(txtFileName->text(), txtName->text(), m_types);
    txtName->setText(choice.name);
    // A path that gives no type, or one that the combo does not offer, clears the selection, so
    // the type of a previously entered file does not stay.
    if (choice.fileType == 0 ||
        !m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icDocFileType, QString::number(choice.fileType)))
        icDocFileType->setCurrentIndex(-1);
    // The lock is stored as well as applied, because ApplyModeExtra reads it later. It is renewed
    // for each path, so a path with an open type frees the combo again.
    m_bTypeLocked = choice.typeLocked;
    icDocFileType->setEnabled(!m_bTypeLocked);
    // A typed path is checked as the box is left, unless the user leaves for 取消 or the browse button.
    QWidget *next = QApplication::focusWidget();
    // FailAt can take the focus from the box, which makes editingFinished fire again while the
    // first call is still running. The flag stops that inner call here and prevents a second
    // message for the same path.
    if (m_bCheckingFile || next == cmdCancel || next == cmdBrowse)
        return;
    // MissingFile returns the text to show, and an empty one means there is nothing to tell. The
    // check comes last, so name and type are already filled in when the message appears.
    if (const QString missing = MatEBookRules::MissingFile(txtFileName->text()); !missing.isEmpty()) {
        m_bCheckingFile = true;
        FailAt(txtFileName, missing);
        m_bCheckingFile = false;
    }
}
