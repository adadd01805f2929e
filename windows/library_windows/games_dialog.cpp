/*
 * Shows the library's games in a sortable, filtered table, and opens, saves or deletes the ones
 * selected. Rows go from modele_ through filtre_ to table_, so a row number taken from the view
 * must pass through mapToSource before it indexes modele_. Opening, saving and deleting each take
 * ids first and have encoreLa check them before acting. version_lue_ is the library's version as
 * of the last read: charger, suivre and retirer set it, and suivreLesAutres compares against it to
 * decide on a new read.
 */
#include "windows/library_windows/games_dialog.h"

#include "windows/files/game_files.h"
#include "windows/widgets/label.h"
#include "windows/widgets/message_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

namespace bibliotheque {

namespace {

// Columns sized from their titles, a wide sample of their texts and the texts of the first rows,
// never from every row: a thousand games open as fast as ten.
constexpr const char* exemples[tmodeleParties::nb_colonnes_table] = {
    "31/12/2026 à 23\u00a0h\u00a059",
    "Contre l'ordinateur",
    "20",
    "100\u00a0%",
    "L'ordinateur",
    "Haut a gagné 48 à 0",
    "9999",
    "100 %",
    "10,0",
    "100 %",
    "10,0"};

// Bounds the measuring: a text wider than its sample in a later row doesn't widen its column.
constexpr int lignes_mesurees = 64;

// The narrowest width that shows the title in at most two lines, broken between two words: the
// titles are longer than their columns' texts, and eleven columns must fit a screen 1366 wide.
int largeurDuTitre(const QFontMetrics& titre, const QString& t) {
    // Tries each break between two words and keeps the one whose wider half is narrowest. With
    // words 30, 40 and 50 wide and spaces of 5, one line takes 130, a break after the first word
    // max(30, 95) = 95, after the second max(75, 50) = 75: the result is 75. A title of one word
    // never enters the loop and keeps its full width.
    const QStringList mots = t.split(' ');
    int plus_etroite = titre.horizontalAdvance(t);
    for (qsizetype coupure = 1; coupure < mots.size(); ++coupure)
        plus_etroite =
            std::min(plus_etroite, std::max(titre.horizontalAdvance(mots.mid(0, coupure).join(' ')),
                                            titre.horizontalAdvance(mots.mid(coupure).join(' '))));
    return plus_etroite;
}

// The sum of the columns' widths.
int dimensionnerColonnes(QTableView& table) {
    // Needs the table's model set and filled, since titles and first rows are read from it. Those
    // rows come in the view's order, after filter and sort.
    const QFontMetrics texte(table.font());
    const QFontMetrics titre(table.horizontalHeader()->font());
    const int marge = 2 * texte.averageCharWidth() + 8;
    // The sort arrow beside a title.
    const int fleche = table.style()->pixelMetric(QStyle::PM_HeaderMarkSize) + 8;
    table.verticalHeader()->setDefaultSectionSize(texte.height() + 8);
    table.horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // Room for the two lines largeurDuTitre counts on; a lower header would cut the second.
    table.horizontalHeader()->setFixedHeight(2 * titre.lineSpacing() + 10);
    const QAbstractItemModel& modele = *table.model();
    int somme = 0;
    for (int c = 0; c < tmodeleParties::nb_colonnes_table; ++c) {
        const QString t = modele.headerData(c, Qt::Horizontal).toString();
        int largeur =
            std::max(texte.horizontalAdvance(exemples[c]), largeurDuTitre(titre, t) + fleche);
        for (int r = 0; r < std::min(modele.rowCount(), lignes_mesurees); ++r)
            largeur =
                std::max(largeur, texte.horizontalAdvance(modele.index(r, c).data().toString()));
        // The margin is added after the maximum, so the widest text has it too. The same figure
        // goes into the sum, which dimensionner uses for the window's width.
        table.setColumnWidth(c, largeur + marge);
        somme += largeur + marge;
    }
    return somme;
}

// Made without a parent: the dialog's layout gives it one, and so an owner, once it is added
// there.
QPushButton* bouton(const QString& texte) {
    auto* b = new QPushButton(texte);
    // Entrée opens the game under the cursor: no button takes it.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

// With partagees, modele_ refers to the caller's model, which must outlive the dialog, and
// whatever is reloaded or removed here changes for its other readers too.
tfenetreParties::tfenetreParties(tbibliotheque& bibliotheque, treponses& reponses, QWidget* parent,
                                 tmodeleParties* partagees)
    : QDialog(parent), bibliotheque_(bibliotheque), reponses_(reponses),
      modele_(partagees ? *partagees : propres_), mode_(new QComboBox), profondeur_(new QComboBox),
      table_(new QTableView),
      vide_(nouvelleEtiquette(nullptr, "Aucune partie terminée pour l'instant.")),
      enregistrer_(bouton("&Enregistrer sous…")), supprimer_(bouton("&Supprimer")) {
    setWindowTitle("Mes parties");
    // This entry carries no data, which appliquerFiltre reads as no filter; the two others carry
    // the bool handed to filtre_.
    mode_->addItem("Tous les modes");
    mode_->addItem("Contre l'ordinateur", true);
    mode_->addItem("Deux personnes", false);

    filtre_.setSourceModel(&modele_);
    // Sorting uses this role, not the shown text: as text, 02/01/2027 would come before
    // 31/12/2026.
    filtre_.setSortRole(tmodeleParties::role_tri);
    table_->setModel(&filtre_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(tmodeleParties::date, Qt::DescendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);

    auto* filtres = new QHBoxLayout;
    auto* titre_mode = new QLabel("&Mode\u00a0:");
    titre_mode->setBuddy(mode_);
    auto* titre_profondeur = new QLabel("&Profondeur\u00a0:");
    titre_profondeur->setBuddy(profondeur_);
    filtres->addWidget(titre_mode);
    filtres->addWidget(mode_);
    filtres->addSpacing(12);
    filtres->addWidget(titre_profondeur);
    filtres->addWidget(profondeur_);
    filtres->addStretch();

    auto* fermer = bouton("&Fermer");
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(enregistrer_);
    boutons->addWidget(supprimer_);
    boutons->addStretch();
    boutons->addWidget(fermer);

    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(filtres);
    colonne->addWidget(table_);
    colonne->addWidget(vide_);
    colonne->addLayout(boutons);

    // Connected after the modes were added: the first addItem changes the current index and would
    // already have called appliquerFiltre.
    connect(mode_, &QComboBox::currentIndexChanged, this, &tfenetreParties::appliquerFiltre);
    connect(profondeur_, &QComboBox::currentIndexChanged, this, &tfenetreParties::appliquerFiltre);
    connect(table_, &QAbstractItemView::activated, this, &tfenetreParties::ouvrir);
    // Must come after setModel, which gives the table a new selection model; a connection to the
    // earlier one would hear nothing.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &tfenetreParties::suivreSelection);
    connect(enregistrer_, &QPushButton::clicked, this, &tfenetreParties::enregistrerSous);
    connect(supprimer_, &QPushButton::clicked, this, &tfenetreParties::demanderSuppression);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(&bibliotheque_, &tbibliotheque::supprimees, this, &tfenetreParties::retirer);
    connect(&bibliotheque_, &tbibliotheque::enregistree, this, &tfenetreParties::suivre);
    connect(&bibliotheque_, &tbibliotheque::echec, this,
            [this](const QString& message) { afficherMessage(message, this); });
    // Slow enough to cost nothing: one PRAGMA on the window's own connection.
    auto* suivi = new QTimer(this);
    connect(suivi, &QTimer::timeout, this, &tfenetreParties::suivreLesAutres);
    suivi->start(2000);

    // Loaded before sizing, because the column widths are measured on the first rows.
    charger();
    dimensionner();
}

// As wide as its columns, within the screen: every column shows whole where the screen has room.
void tfenetreParties::dimensionner() {
    const int colonnes = dimensionnerColonnes(*table_);
    const QMargins marges = layout()->contentsMargins();
    const int largeur = colonnes + 2 * table_->frameWidth() +
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent) + marges.left() +
                        marges.right();
    QRect zone(0, 0, largeur, 480);
    if (const QScreen* ecran = screen())
        zone = ecran->availableGeometry();
    // The frame of the window manager is not known before the first showing: 16 pixels for it.
    resize(std::min(largeur, zone.width() - 16), std::min(480, zone.height() - 48));
}

void tfenetreParties::charger() {
    // The version first: a commit after it is seen at the next look.
    version_lue_ = bibliotheque_.versionDesDonnees();
    // The selection and the cursor are kept as ids, since row numbers mean nothing once remplacer
    // has changed the rows.
    std::set<qint64> choisies_avant;
    for (const qint64 id : choisies())
        choisies_avant.insert(id);
    // Ids begin at 1: 0 is none.
    const qint64 courante =
        table_->currentIndex().isValid()
            ? modele_.ligne(filtre_.mapToSource(table_->currentIndex()).row()).id
            : 0;
    modele_.remplacer(bibliotheque_.lister());
    remplirProfondeurs();
    const QString raison = bibliotheque_.raisonIndisponible();
    vide_->setText(raison.isEmpty() ? QString("Aucune partie terminée pour l'instant.") : raison);
    vide_->setWordWrap(true);
    vide_->setVisible(modele_.rowCount() == 0);
    table_->setFocus();
    // The same games stay selected; the newest when none of them is left.
    QItemSelection selection;
    QModelIndex nouvelle_courante;
    // Walks the filtered rows only, so a game the filter hides isn't selected again.
    for (int r = 0; r < filtre_.rowCount(); ++r) {
        const qint64 id = modele_.ligne(filtre_.mapToSource(filtre_.index(r, 0)).row()).id;
        if (choisies_avant.count(id))
            selection.select(filtre_.index(r, 0),
                             filtre_.index(r, tmodeleParties::nb_colonnes_table - 1));
        if (courante == id)
            nouvelle_courante = filtre_.index(r, 0);
    }
    // Falls back on the first row in the current sort, which is the newest game while the table is
    // sorted by date, descending.
    if (selection.isEmpty() && filtre_.rowCount() > 0) {
        nouvelle_courante = filtre_.index(0, 0);
        selection.select(nouvelle_courante,
                         filtre_.index(0, tmodeleParties::nb_colonnes_table - 1));
    }
    // NoUpdate moves the cursor without touching the selection, which the next call then replaces
    // as a whole.
    if (nouvelle_courante.isValid())
        table_->selectionModel()->setCurrentIndex(nouvelle_courante, QItemSelectionModel::NoUpdate);
    table_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // Called directly because an empty table that stays empty sends no selectionChanged, and the
    // buttons would keep their old state.
    suivreSelection();
}

void tfenetreParties::suivreLesAutres() {
    const std::optional<qint64> version = bibliotheque_.versionDesDonnees();
    // A version that can't be read leaves the rows as they are. When version_lue_ is empty, any
    // version read differs from it and the table is loaded.
    if (!version || version == version_lue_)
        return;
    charger();
}

void tfenetreParties::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Coming back to the dialog looks at once, without waiting for the timer.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        suivreLesAutres();
}

void tfenetreParties::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        demanderSuppression();
        return event->accept();
    }
    QDialog::keyPressEvent(event);
}

// Searches modele_, so rows hidden by the filter are found too. The pointer leads into the model's
// rows: don't keep it across charger, which replaces them.
const tligne* tfenetreParties::ligneDe(qint64 id) const {
    for (int r = 0; r < modele_.rowCount(); ++r)
        if (modele_.ligne(r).id == id)
            return &modele_.ligne(r);
    return nullptr;
}

// A deleted game wins over an unreadable one. With ids 7 unreadable and 8 deleted, the loop notes
// 7, then stops at 8, reports the deletion and reloads; with 7 alone, it reports the failed read
// and leaves the table. An id with no row left counts as deleted.
bool tfenetreParties::encoreLa(const std::vector<qint64>& ids) {
    bool illisible = false;
    for (const qint64 id : ids) {
        const tligne* montree = ligneDe(id);
        const tbase::tpresence p =
            montree ? bibliotheque_.presence(*montree) : tbase::tpresence::supprimee;
        if (p == tbase::tpresence::supprimee) {
            afficherMessage("Cette partie a été supprimée par un autre Grenalo ouvert.", this);
            charger();
            return false;
        }
        illisible = illisible || p == tbase::tpresence::illisible;
    }
    if (illisible) {
        afficherMessage("Cette partie n'a pas pu être lue dans la bibliothèque.", this);
        return false;
    }
    return true;
}

// Only the depths some game was played at.
void tfenetreParties::remplirProfondeurs() {
    // The set drops duplicates and gives the depths in ascending order.
    std::set<int32_t> profondeurs;
    for (int r = 0; r < modele_.rowCount(); ++r)
        profondeurs.insert(modele_.ligne(r).profondeur);
    const QVariant choisie = profondeur_->currentData();
    const QSignalBlocker bloque(profondeur_);
    profondeur_->clear();
    profondeur_->addItem("Toutes");
    for (const int32_t p : profondeurs)
        profondeur_->addItem(QString::number(p), p);
    profondeur_->setCurrentIndex(std::max(0, profondeur_->findData(choisie)));
}

void tfenetreParties::appliquerFiltre() {
    const QVariant mode = mode_->currentData();
    const QVariant profondeur = profondeur_->currentData();
    // isValid makes the choice, not the value: "Deux personnes" carries false, which must filter,
    // while an entry without data must not.
    filtre_.filtrer(mode.isValid() ? std::optional<bool>(mode.toBool()) : std::nullopt,
                    profondeur.isValid() ? std::optional<int32_t>(profondeur.toInt())
                                         : std::nullopt);
    suivreSelection();
}

void tfenetreParties::suivreSelection() {
    const std::size_t n = choisies().size();
    enregistrer_->setEnabled(n == 1);
    supprimer_->setEnabled(n > 0);
}

// Gives ids rather than rows, so callers can hold them across a reload or a question.
std::vector<qint64> tfenetreParties::choisies() const {
    std::vector<qint64> ids;
    for (const QModelIndex& i : table_->selectionModel()->selectedRows())
        ids.push_back(modele_.ligne(filtre_.mapToSource(i).row()).id);
    return ids;
}

void tfenetreParties::ouvrir(const QModelIndex& index) {
    if (!index.isValid())
        return;
    // The id is taken before encoreLa, which may reload the table and leave index stale.
    const qint64 id = modele_.ligne(filtre_.mapToSource(index).row()).id;
    if (!encoreLa({id}))
        return;
    emit partieARevoir(id);
    accept();
}

void tfenetreParties::enregistrerSous() {
    const std::vector<qint64> ids = choisies();
    if (ids.size() != 1 || !encoreLa(ids))
        return;
    // The read can still fail after encoreLa's check. The game is read before the file is chosen,
    // so what is written is the game as it stood then.
    const std::optional<tpartieEnregistree> partie = bibliotheque_.lire(ids.front());
    if (!partie) {
        afficherMessage("Cette partie n'a pas pu être lue dans la bibliothèque.", this);
        return;
    }
    const std::optional<tligne> ligne = bibliotheque_.ligne(ids.front());
    const QString chemin =
        reponses_.choisirFichierPourPartieDu(ligne ? ligne->terminee : QDateTime());
    // An empty path ends the save with nothing written and no message.
    if (chemin.isEmpty())
        return;
    if (const std::optional<QString> erreur = ecrireFichierPartie(avecExtension(chemin), *partie))
        afficherMessage(*erreur, this);
}

void tfenetreParties::demanderSuppression() {
    const std::vector<qint64> ids = choisies();
    if (ids.empty() || !encoreLa(ids))
        return;
    const bool oui = reponses_.confirmerSuppression(
        ids.size() == 1
            ? QString("Supprimer cette partie de la bibliothèque\u00a0?")
            : QString("Supprimer ces %1 parties de la bibliothèque\u00a0?").arg(ids.size()));
    // Another copy may have deleted one of them while the question was asked.
    if (!oui || !encoreLa(ids))
        return;
    // The ids are those counted in the question, whatever is selected by now. The rows stay until
    // the library emits supprimees, which calls retirer.
    bibliotheque_.supprimer(ids);
}

void tfenetreParties::suivre(qint64 id) {
    const std::optional<tligne> l = bibliotheque_.ligne(id);
    // The version after this read: the commit followed here is not read again as another's.
    version_lue_ = bibliotheque_.versionDesDonnees();
    if (!l)
        return;
    // With "Toutes", 4 and 6 listed, a game at depth 5 gives −1 and the list is refilled, after
    // mettreAJour because remplirProfondeurs reads the depths from modele_.
    const bool nouvelle_profondeur = profondeur_->findData(l->profondeur) < 0;
    modele_.mettreAJour(*l);
    if (nouvelle_profondeur)
        remplirProfondeurs();
    vide_->setVisible(modele_.rowCount() == 0);
}

void tfenetreParties::retirer(const std::vector<qint64>& ids) {
    // Takes the version after the deletion, so that the next look doesn't reload the table for it.
    version_lue_ = bibliotheque_.versionDesDonnees();
    modele_.retirer(ids);
    remplirProfondeurs();
    vide_->setVisible(modele_.rowCount() == 0);
    suivreSelection();
}

} // namespace bibliotheque
