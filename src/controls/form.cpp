#include "controls/form.h"

#include "controls/vistabutton.h"
#include "platform/picturebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>

namespace lumivex {

void placePixels(QWidget* w, int left, int top, int width, int height)
{
    const QSize natural = (width < 0 || height < 0) ? w->sizeHint() : QSize();
    w->setGeometry(left, top, width < 0 ? natural.width() : width, height < 0 ? natural.height() : height);
}

void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    placePixels(w, left / 15, top / 15, width < 0 ? -1 : width / 15, height < 0 ? -1 : height / 15);
}

void setControlBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setControlBase(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

void setControlText(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

namespace {

QWidget* makeControl(ControlKind kind, QWidget* parent, const QString& name, const QString& caption)
{
    switch (kind) {
    case ControlKind::Label: {
        auto* w = make<QLabel>(parent, name);
        w->setText(caption);
        return w;
    }
    case ControlKind::Button: {
        auto* w = make<QPushButton>(parent, name);
        w->setText(caption);
        return w;
    }
    case ControlKind::HoverButton: {
        auto* w = new controls::VistaButton(parent, name);
        w->setObjectName(name);
        if (!caption.isEmpty())
            w->setCaption(caption);
        return w;
    }
    case ControlKind::CheckBox: {
        auto* w = make<QCheckBox>(parent, name);
        w->setText(caption);
        return w;
    }
    case ControlKind::Option: {
        auto* w = make<QRadioButton>(parent, name);
        w->setText(caption);
        return w;
    }
    case ControlKind::Text: {
        auto* w = make<QLineEdit>(parent, name);
        w->setText(caption);
        return w;
    }
    case ControlKind::TextArea: {
        auto* w = make<QPlainTextEdit>(parent, name);
        w->setPlainText(caption);
        return w;
    }
    case ControlKind::Combo:
        return make<QComboBox>(parent, name);
    case ControlKind::EditCombo: {
        auto* w = make<QComboBox>(parent, name);
        w->setEditable(true);
        return w;
    }
    case ControlKind::List:
        return make<QListWidget>(parent, name);
    case ControlKind::Frame:
        return make<QFrame>(parent, name);
    case ControlKind::Group: {
        auto* w = make<QGroupBox>(parent, name);
        w->setTitle(caption);
        return w;
    }
    case ControlKind::Picture:
        return make<PictureBox>(parent, name);
    case ControlKind::HScroll: {
        auto* w = make<QScrollBar>(parent, name);
        w->setOrientation(Qt::Horizontal);
        return w;
    }
    case ControlKind::VScroll: {
        auto* w = make<QScrollBar>(parent, name);
        w->setOrientation(Qt::Vertical);
        return w;
    }
    case ControlKind::Slider: {
        auto* w = make<QSlider>(parent, name);
        w->setOrientation(Qt::Horizontal);
        return w;
    }
    case ControlKind::Spin:
        return make<QSpinBox>(parent, name);
    }
    return make<QWidget>(parent, name);
}

} // namespace

FormControls buildLayout(QWidget* window, std::span<const LayoutRow> rows, Units units)
{
    FormControls made;
    for (const LayoutRow& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        QWidget* parent = window;
        if (row.container) {
            parent = made[QString::fromUtf8(row.container)];
            Q_ASSERT_X(parent, "buildLayout", "a container comes before the controls it holds");
            if (!parent)
                parent = window;
        }
        QWidget* w = makeControl(row.kind, parent, name,
                                 row.caption ? QString::fromUtf8(row.caption) : QString());
        if (units == Units::Twips)
            placeTwips(w, row.left, row.top, row.width, row.height);
        else
            placePixels(w, row.left, row.top, row.width, row.height);
        if (row.colour.isValid())
            setControlBackground(w, row.colour);
        made.insert(name, w);
    }
    return made;
}

} // namespace lumivex
