list(APPEND OSTREL_SOURCES
    ui/snack_bar.h ui/snack_bar.cpp
    ui/arc_item.h ui/arc_item.cpp
    ui/shadow_images.h ui/shadow_images.cpp
    ui/shape_images.h ui/shape_images.cpp
    ui/drawn_image_provider.h
    ui/password_input.h ui/password_input.cpp
    ui/keyboard_support.h ui/keyboard_support.cpp
    ui/exposure.h ui/exposure.cpp
    ui/pixel_slide.h ui/pixel_slide.cpp
    ui/qr_code.h ui/qr_code.cpp)
list(APPEND OSTREL_QML
    ui/Icon.qml
    ui/AppText.qml
    ui/ActionButton.qml
    ui/PillButton.qml
    ui/GradientFill.qml
    ui/BrandGradient.qml
    ui/BrandScaffold.qml
    ui/HeaderButton.qml
    ui/HeaderIconButton.qml
    ui/BackButton.qml
    ui/BackKey.qml
    ui/InkRipple.qml
    ui/GradientActionCard.qml
    ui/Spinner.qml
    ui/LinearProgress.qml
    ui/SnackBarHost.qml
    ui/AppDialog.qml
    ui/DialogButtonRow.qml
    ui/ConfirmDialog.qml
    ui/InfoDialog.qml
    ui/ProgressDialog.qml
    ui/RoundedGradientBox.qml
    ui/ModalScrim.qml
    ui/Shadow.qml
    ui/BottomSheet.qml
    ui/ScrollKeys.qml
    ui/PasswordField.qml
    ui/FieldOutline.qml
    ui/FieldLabel.qml
    ui/OutlinedTextField.qml
    ui/FocusRing.qml
    ui/Elevation.qml
    ui/AppComboBox.qml
    ui/AppSwitch.qml
    ui/AppMenu.qml
    ui/ListRow.qml
    ui/SectionHeader.qml
    ui/AppToolBar.qml
    ui/FolderPicker.qml)
