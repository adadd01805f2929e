/*
 * Shows the exercises due today one at a time, judges the answers and offers the best
 * continuation. Once the notebook signals, the due keys are read into a queue; each exercise is
 * then loaded, shown, and answered by a click or a digit key. A verdict already known is shown at
 * once, otherwise a search reports it later by a signal, and both ways meet in the same method.
 * Only the first answer to a showing is recorded, and a failed exercise goes back to the end of
 * the queue. Closing or destroying the window stops the search.
 */
#include "windows/library_windows/exercises_dialog.h"
#include "windows/widgets/label.h"

#include "windows/drawing/board_keys.h"
#include "windows/library/dates.h"
#include "windows/library_windows/exercise_board.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace progres {

namespace {

// Columns count from 0 inside and from 1 on screen: bas in column 2, then haut in column 0, reads
// "bas 3, haut 1".
QString texteSuite(const std::vector<tcoup_de_ligne>& ligne) {
    QStringList coups;
    for (const tcoup_de_ligne& c : ligne)
        coups << QString("%1 %2").arg(c.joueur == bas ? "bas" : "haut").arg(c.colonne + 1);
    return "Meilleure suite\u00a0: " + coups.join(", ") + ".";
}

} // namespace

// The sign is written by hand, so a negative value is negated first and gets the typographic
// minus. The plural starts at 2 on either side of zero: -1 gives "−1 graine", 3 gives "+3
// graines", and 0 stays singular.
QString texteValeurGraines(int32_t valeur) {
    const QString nombre = valeur > 0   ? QString("+%1").arg(valeur)
                           : valeur < 0 ? QString("\u2212%1").arg(-valeur)
                                        : QString("0");
    return nombre + (std::abs(valeur) > 1 ? " graines" : " graine");
}

// One game is named alone, two are joined, and from three on their count is given with the first
// one only, as in "une position de 3 de vos parties, dont le coup 5 de celle du…". A game whose
// end date is invalid is named without a date.
QString texteEnTete(int numero, std::size_t restants,
                    const std::vector<tpartieDeLExercice>& parties, int32_t profondeur,
                    const tscores& score) {
    const auto partie = [](const tpartieDeLExercice& p, const char* nom) {
        return p.terminee.isValid()
                   ? QString("coup %1 de %2 du %3").arg(p.coup).arg(nom, dateEtHeure(p.terminee))
                   : QString("coup %1 d'une de vos parties").arg(p.coup);
    };
    QString ou;
    if (parties.size() == 1)
        ou = partie(parties.front(), "votre partie");
    else if (parties.size() == 2)
        ou = partie(parties[0], "votre partie") + " et " + partie(parties[1], "celle");
    else if (!parties.empty())
        ou = QString("une position de %1 de vos parties, dont le ").arg(parties.size()) +
             partie(parties.front(), "celle");
    // Each arg call fills the lowest marker left, so the text in ou, put in third, must not hold a
    // marker of its own or the next values would land in it.
    return QString("Exercice %1 (%2 après celui-ci)\u00a0: %3, profondeur %4. Score\u00a0: haut "
                   "%5, bas %6.")
        .arg(numero)
        .arg(restants)
        .arg(ou)
        .arg(profondeur)
        .arg(score.score_haut)
        .arg(score.score_bas);
}

// The last pit is taken off the list to be joined by "et": columns 0, 3 and 5 give "trous 1, 4 et
// 6", and column 3 alone gives "trou 4".
QString texteTrous(const tcoups& colonnes) {
    QStringList trous;
    for (int i = 0; i < colonnes.nb_coups; ++i)
        trous << QString::number(colonnes.coups[std::size_t(i)] + 1);
    if (trous.size() <= 1)
        return "trou " + trous.join("");
    const QString dernier = trous.takeLast();
    return "trous " + trous.join(", ") + " et " + dernier;
}

tfenetreExercices::tfenetreExercices(tcarnetEnFond& carnet, trechercheExercice& recherche,
                                     QWidget* parent)
    : QDialog(parent), carnet_(carnet), recherche_(recherche), lecture_(carnet.chemin()),
      en_tete_(nouvelleEtiquette(this)), consigne_(nouvelleEtiquette(this)),
      plateau_(new tplateauExercice(this)), verdict_(nouvelleEtiquette(this)),
      suite_(nouvelleEtiquette(this)), bouton_suite_(new QPushButton("&Meilleure suite", this)),
      bouton_suivant_(new QPushButton("Exercice &suivant", this)) {
    setWindowTitle("Exercices");
    resize(820, 560);
    en_tete_->setText("Recherche des exercices…");
    for (QLabel* l : {verdict_, suite_, consigne_})
        l->setWordWrap(true);
    verdict_->setToolTip("La valeur d'un coup, pour vous (bas)\u00a0: les graines d'avance au "
                         "bout de la suite que Grenalo examine à la profondeur de la partie, "
                         "les graines restantes comptées si la partie s'y termine.");
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    plateau_->surCase = [this](int colonne) { jouer(colonne); };
    // Nothing can be played or asked for until the list is loaded; montrerSuivant enables the
    // board, and the buttons follow the state of the exercise.
    plateau_->setEnabled(false);
    bouton_suite_->setEnabled(false);
    bouton_suivant_->setEnabled(false);
    for (QPushButton* b : {bouton_suite_, bouton_suivant_}) {
        // Push buttons in a QDialog are auto-default, so Enter would press one of them without
        // this.
        b->setAutoDefault(false);
        // With Tab focus only, a click on a button does not take the keyboard focus away from the
        // board.
        b->setFocusPolicy(Qt::TabFocus);
    }
    auto* fermer = new QPushButton("&Fermer", this);
    fermer->setAutoDefault(false);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(bouton_suite_, &QPushButton::clicked, this, &tfenetreExercices::demanderSuite);
    connect(bouton_suivant_, &QPushButton::clicked, this, &tfenetreExercices::montrerSuivant);

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(bouton_suite_);
    boutons->addWidget(bouton_suivant_);
    boutons->addStretch();
    boutons->addWidget(fermer);
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(en_tete_);
    mise->addWidget(consigne_);
    mise->addWidget(plateau_, 1);
    mise->addWidget(verdict_);
    mise->addWidget(suite_);
    mise->addLayout(boutons);

    connect(&recherche_, &trechercheExercice::occupation, this, [this](bool cherche) {
        if (cherche)
            emit rechercheCommencee();
        else
            emit rechercheFinie();
    });
    connect(&recherche_, &trechercheExercice::verdictTrouve, this,
            [this](const std::optional<tverdict>& v) {
                if (v)
                    montrerVerdict(*v);
            });
    connect(&recherche_, &trechercheExercice::suiteTrouvee, this,
            [this](const std::vector<tcoup_de_ligne>& ligne) {
                if (!ligne.empty())
                    suite_->setText(texteSuite(ligne));
                emit reponseMontree();
            });
    // The list waits for the writer to take in the games reviewed since.
    connect(&carnet_, &tcarnetEnFond::aFaire, this, [this] {
        // The queue is filled once; loading again on a later signal would append the same keys a
        // second time.
        if (!charge_)
            charger();
    });
    connect(&carnet_, &tcarnetEnFond::echec, this, [this](const QString& message) {
        // After a failure the list is still read if it has not been, so that the window does not
        // stay on its waiting text.
        if (!charge_)
            charger();
        // Set after charger, whose call to montrerSuivant clears this label and would wipe the
        // message.
        verdict_->setText(message);
    });
    // Asked for last: a signal sent before the connections above were made would be lost, and the
    // list would never load.
    carnet_.actualiser();
}

tfenetreExercices::~tfenetreExercices() {
    arreter();
}

// No search goes on for a window no one sees: the search tells its end itself, so that the
// background review is never left waiting.
void tfenetreExercices::arreter() {
    recherche_.arreter();
}

void tfenetreExercices::closeEvent(QCloseEvent* event) {
    arreter();
    QDialog::closeEvent(event);
}

// The Fermer button and Escape come here through reject. The close event of a visible QDialog does
// too, so one closing can call arreter several times, and it must bear that.
void tfenetreExercices::done(int resultat) {
    arreter();
    QDialog::done(resultat);
}

void tfenetreExercices::charger() {
    // Set even if the reading then fails: there is no second try, and raison_ keeps the cause for
    // montrerSuivant to show in place of an exercise.
    charge_ = true;
    if (lecture_.ouvrir())
        for (const tcleExercice& c : lecture_.clesAFaire(QDate::currentDate()))
            file_.push_back(c);
    else
        raison_ = lecture_.message();
    montrerSuivant();
    emit pret();
}

void tfenetreExercices::montrerSuivant() {
    // Passed over unanswered, it stays due: the count the window ends with says so.
    if (courant_ && !repondu_)
        ++passes_;
    verdict_->clear();
    suite_->clear();
    bouton_suite_->setEnabled(false);
    bouton_suivant_->setEnabled(false);
    // Reset only now, because the count of exercises passed over needs the old values.
    repondu_ = false;
    courant_.reset();
    // A game deleted meanwhile takes its exercises with it.
    while (!courant_ && !file_.empty()) {
        // A key that gives no exercise is dropped and the next one tried, until one loads or the
        // queue is empty.
        courant_ = lecture_.lireExercice(file_.front().partie, file_.front().rang);
        file_.pop_front();
    }
    if (!courant_) {
        plateau_->setEnabled(false);
        plateau_->montrer({}); // no position stays on show without its exercise
        // Exercises that cannot be read are said so, never taken for none to do.
        if (!raison_.isEmpty())
            en_tete_->setText(raison_);
        else if (numero_ == 0)
            en_tete_->setText("Aucun exercice à faire aujourd'hui.");
        else if (passes_ == 0)
            en_tete_->setText("Les exercices du jour sont faits.");
        else
            en_tete_->setText(
                QString("Plus d'exercice pour cette fois\u00a0; %1 à faire "
                        "aujourd'hui.")
                    .arg(passes_ == 1 ? QString("1 reste") : QString("%1 restent").arg(passes_)));
        consigne_->setText("Les exercices viennent de vos coups marqués «\u00a0?\u00a0» ou "
                           "«\u00a0??\u00a0» dans vos parties revues contre l'ordinateur.");
        return;
    }
    // Counts showings, not distinct exercises: a failed one that comes back gets a new number.
    // Zero at the end therefore means that nothing could be shown at all.
    ++numero_;
    const tjeu& avant = courant_->coup.avant;
    std::vector<tpartieDeLExercice> parties;
    // Gathers the games where this position was met. The exercise's own move takes its number from
    // the row already loaded, the others need a lookup, and a meeting without a number is left
    // out.
    for (const auto& [partie, rang] : lecture_.rencontres(courant_->partie, courant_->rang))
        if (const auto numero = partie == courant_->partie && rang == courant_->rang
                                    ? std::optional<int32_t>(courant_->numero)
                                    : lecture_.numeroDeRencontre(partie, rang))
            parties.push_back({lecture_.finDeLaPartie(partie).value_or(QDateTime()), *numero});
    // Falls back on the exercise's own game, since texteEnTete would leave a gap in its sentence
    // for an empty list.
    if (parties.empty())
        parties.push_back(
            {lecture_.finDeLaPartie(courant_->partie).value_or(QDateTime()), courant_->numero});
    // The current key has already left the queue, so its size is the number of exercises after
    // this one.
    en_tete_->setText(
        texteEnTete(numero_, file_.size(), parties, courant_->profondeur, avant.score));
    consigne_->setText("À vous de jouer (bas)\u00a0: cliquez sur un trou de votre rangée, ou "
                       "tapez un chiffre de 1 à 6.");
    // As the board window showed it: the computer's last pit in red.
    plateau_->montrer({avant.tableau, haut, courant_->coup_de_haut, std::nullopt});
    plateau_->setEnabled(true);
    plateau_->setFocus();
    // An exercise may be passed over: unanswered, it stays due.
    bouton_suivant_->setEnabled(true);
}

// Clicks and digit keys both end here. Input is ignored while a search runs, and the range is
// checked before the casts to uint8_t, which would turn 256 into column 0.
void tfenetreExercices::jouer(int colonne) {
    if (!courant_ || cherche() || colonne < 0 || colonne >= nb_colonnes)
        return;
    // A forbidden move does not count as an answer: repondu_ stays as it was, nothing is recorded,
    // and another pit can be tried.
    if (!coupPermis(*courant_, uint8_t(colonne))) {
        verdict_->setText("Vous ne pouvez pas jouer là !");
        emit reponseMontree();
        return;
    }
    // A verdict the exercise already holds needs no search. Otherwise the method returns at once
    // after starting one, and the verdict comes through verdictTrouve.
    if (const auto connu = verdictConnu(*courant_, uint8_t(colonne)))
        return montrerVerdict(*connu);
    verdict_->setText(QString("Grenalo cherche la valeur du trou %1…").arg(colonne + 1));
    recherche_.chercherVerdict(*courant_, uint8_t(colonne));
}

// Runs for each judged try, so it can come several times for one showing; the text is built each
// time, but the notebook is told only once.
void tfenetreExercices::montrerVerdict(const tverdict& v) {
    QString texte;
    const bool un_seul = v.meilleurs.nb_coups <= 1;
    if (v.parmiLesMeilleurs())
        texte = QString("Bien joué\u00a0: le trou %1 est %2. Sa valeur\u00a0: %3.")
                    .arg(v.colonne + 1)
                    .arg(un_seul ? "le meilleur coup" : "l'un des meilleurs coups",
                         texteValeurGraines(v.valeur));
    else
        texte = QString("Le trou %1 n'est pas %2\u00a0: il vaut %3\u00a0; %4 %5 %6.")
                    .arg(v.colonne + 1)
                    .arg(un_seul ? "le meilleur coup" : "l'un des meilleurs coups",
                         texteValeurGraines(v.valeur),
                         (un_seul ? "le " : "les ") + texteTrous(v.meilleurs),
                         un_seul ? "en vaut" : "en valent", texteValeurGraines(v.meilleur));
    // Later tries on the same showing skip this block, so they change neither the record nor the
    // queue. When a failed exercise comes back, montrerSuivant has cleared repondu_, and its new
    // answer is recorded in turn.
    if (!repondu_) {
        repondu_ = true;
        reussi_ = v.parmiLesMeilleurs();
        carnet_.repondre(courant_->partie, courant_->rang, reussi_);
        // Failed, it comes back today, after the others.
        if (!reussi_) {
            // Only partie and rang are read when the key leaves the queue; the other values just
            // complete it.
            file_.push_back({courant_->partie, courant_->rang, {0, QDate::currentDate()}});
            texte += " Cet exercice reviendra après les autres.";
        }
    } else if (!reussi_ && v.parmiLesMeilleurs()) {
        texte += " Seule la première réponse compte\u00a0: cet exercice reviendra après les "
                 "autres.";
    }
    verdict_->setText(texte);
    // The continuation can be asked for only after a judged answer, as it would give the solution
    // away before.
    bouton_suite_->setEnabled(true);
    bouton_suivant_->setEnabled(true);
    emit reponseMontree();
}

// Only starts the search; the line found replaces this waiting text when suiteTrouvee arrives.
void tfenetreExercices::demanderSuite() {
    if (!courant_ || cherche())
        return;
    suite_->setText("Grenalo cherche la meilleure suite…");
    recherche_.chercherSuite(*courant_);
}

void tfenetreExercices::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<int> colonne = colonneDeTouche(*event))
        return jouer(*colonne);
    // Keys that name no pit keep their usual effect in a dialog, such as Escape to close.
    QDialog::keyPressEvent(event);
}

} // namespace progres
