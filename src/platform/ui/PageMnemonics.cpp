/*
 * Keeps the underlined shortcut letters of a tab widget's pages from clashing. On each page
 * change, the form's buttons outside the tabs drop their underline where a control on the current
 * page uses the letter. Any page tab whose letter is still used elsewhere on the form loses its
 * underline too. mnemonicOf reads a caption's letter and withoutMnemonic strips it, while a
 * button's full caption is kept in a property so that a stripped one can be restored.
 */
#include "platform/ui/PageMnemonics.h"
#include "platform/ui/FormOf.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTabWidget>

namespace ui {

QChar mnemonicOf(const QString &caption)
{
    // Stops one short of the end, since a trailing "&" marks nothing; "Save &&&As" gives 'A',
    // after the "&&" is skipped.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toUpper();
        ++i; // "&&" shows one ampersand
    }
    return {};
}

QString shownMnemonics(const QWidget &within)
{
    QString letters;
    for (const QAbstractButton *b : within.findChildren<QAbstractButton *>())
        if (b->isVisibleTo(&within))
            if (const QChar c = mnemonicOf(b->text()); !c.isNull())
                letters += c;
    for (const QTabBar *bar : within.findChildren<QTabBar *>())
        for (int i = 0; bar->isVisibleTo(&within) && i < bar->count(); ++i)
            if (const QChar c = mnemonicOf(bar->tabText(i)); bar->isTabVisible(i) && !c.isNull())
                letters += c;
    return letters;
}

namespace {

QString withoutMnemonic(QString caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption.remove(i, 1);
        ++i;
    }
    return caption;
}

constexpr const char *kCaption = "nurseryCaption"; // a button's caption with its underline

} // namespace

void keepPageMnemonics(QTabWidget &tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs.count(); ++i)
        captions << tabs.tabText(i);
    // The tab captions as they are at this call: each settle sets the tabs from these, stripped
    // only where their letter is taken, so an underline returns when its clash ends.
    const auto settle = [&tabs, captions] {
        const QWidget &form = formOf(tabs);
        const QString onPage = tabs.currentWidget() ? shownMnemonics(*tabs.currentWidget()) : QString();
        // the form's own buttons beside the pages give way to the page's
        QString taken = onPage;
        for (QAbstractButton *b : form.findChildren<QAbstractButton *>()) {
            if (tabs.isAncestorOf(b) || !b->isVisibleTo(&form))
                continue;
            QString caption = b->property(kCaption).toString();
            // A text equal neither to the kept caption nor to its stripped form was set afresh by
            // its window and becomes the new kept caption.
            if (caption.isEmpty() || (b->text() != caption && b->text() != withoutMnemonic(caption))) {
                caption = b->text(); // set anew by its window
                b->setProperty(kCaption, caption);
            }
            const QChar c = mnemonicOf(caption);
            const bool yields = !c.isNull() && onPage.contains(c);
            const QString shown = yields ? withoutMnemonic(caption) : caption;
            if (b->text() != shown)
                b->setText(shown);
            if (!c.isNull() && !yields)
                taken += c;
        }
        for (const QTabBar *bar : form.findChildren<QTabBar *>())
            for (int i = 0; !tabs.isAncestorOf(bar) && bar->isVisibleTo(&form) && i < bar->count(); ++i)
                if (const QChar c = mnemonicOf(bar->tabText(i)); bar->isTabVisible(i) && !c.isNull())
                    taken += c;
        // Tabs past the captured count keep their text.
        for (int i = 0; i < tabs.count() && i < captions.size(); ++i) {
            const QChar c = mnemonicOf(captions[i]);
            const QString shown = !c.isNull() && taken.contains(c) ? withoutMnemonic(captions[i]) : captions[i];
            if (tabs.tabText(i) != shown)
                tabs.setTabText(i, shown);
        }
    };
    // Settles now and again on every page change.
    QObject::connect(&tabs, &QTabWidget::currentChanged, &tabs, settle);
    settle();
}

} // namespace ui
