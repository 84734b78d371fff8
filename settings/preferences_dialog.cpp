#include "settings/preferences_dialog.h"

#include <QCheckBox>
#include <QRadioButton>

#include "settings/form_layout.h"
#include "settings/radio_group.h"

namespace zandrel {

TformPreferences::TformPreferences(HelpViewer& help, QWidget* parent)
    // Created in tab order: the buttons first, then these.
    : TOptionsDialog(QStringLiteral("Preferences"), QSize(418, 132), kHelpContext, 20, help, parent),
      cbAutosave(new QCheckBox(QStringLiteral("Enable AUTOSAVE"), this)),
      rgReplace(new TRadioGroup(QStringLiteral("Backup and extensions"),
                                {QStringLiteral("Replace original files and backup them with *.~* extension"),
                                 QStringLiteral("Create newly generated files with *.NEW extension")},
                                this)),
      cbAutoClose(new QCheckBox(QStringLiteral("Enable AUTOCLOSE"), this)) {
    setObjectName(QStringLiteral("formPreferences"));
    cbAutosave->setObjectName(QStringLiteral("cbAutosave"));
    rgReplace->setObjectName(QStringLiteral("rgReplace"));
    cbAutoClose->setObjectName(QStringLiteral("cbAutoClose"));
    cbAutosave->setGeometry(8, 17, 121, 17);
    rgReplace->setGeometry(8, 44, 305, 61);
    cbAutoClose->setGeometry(137, 16, 168, 17);
    // Its own state before the command fills it.
    cbAutosave->setChecked(true);
    cbAutoClose->setChecked(true);
    rgReplace->SetItemIndex(kNewFileItem);
    FitTextsToControls(*this);
}

void TformPreferences::FillFrom(const TFormatOptions& options) {
    rgReplace->SetItemIndex(options.Replace ? kReplaceItem : kNewFileItem);
    cbAutosave->setChecked(options.Autosave);
    cbAutoClose->setChecked(options.Autoclose);
}

void TformPreferences::ReadInto(TFormatOptions& options) const {
    options.Replace = rgReplace->ItemIndex() == kReplaceItem;
    options.Autosave = cbAutosave->isChecked();
    options.Autoclose = cbAutoClose->isChecked();
}

}  // namespace zandrel
