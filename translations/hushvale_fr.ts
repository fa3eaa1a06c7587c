<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>BackButton</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>ContentViewPage</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Study &amp; Foucs</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Sleep Assistant</source>
        <translation>Sommeil</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
</context>
<context>
    <name>FocusStatistics</name>
    <message>
        <source>1 completed period</source>
        <translation>1 période terminée</translation>
    </message>
    <message numerus="yes">
        <source>%n completed periods</source>
        <translation>
            <numerusform>%n période terminée</numerusform>
            <numerusform>%n périodes terminées</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 of focus, %3</source>
        <translation>%1&#xa0;: %2 de concentration, %3</translation>
    </message>
    <message>
        <source>dddd d MMMM</source>
        <comment>a day&apos;s date in the chart</comment>
        <translation>dddd d MMMM</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 minute</translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>Today: %1 min of focus, %2</source>
        <translation>Aujourd’hui&#xa0;: %1 min de concentration, %2</translation>
    </message>
    <message>
        <source>The focus periods cannot be read: %1</source>
        <translation>Impossible de lire les périodes de concentration&#xa0;: %1</translation>
    </message>
    <message>
        <source>Not exported: %1</source>
        <translation>Échec de l’exportation&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 exported to %2</source>
        <translation>Exportation terminée&#xa0;: %1 dans %2</translation>
    </message>
    <message>
        <source>1 period</source>
        <translation>1 période</translation>
    </message>
    <message numerus="yes">
        <source>%n periods</source>
        <translation>
            <numerusform>%n période</numerusform>
            <numerusform>%n périodes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FocusStatisticsView</name>
    <message>
        <source>Your focus:</source>
        <translation>Votre concentration&#xa0;:</translation>
    </message>
    <message>
        <source>Focus minutes, last seven days</source>
        <translation>Minutes de concentration des sept derniers jours</translation>
    </message>
    <message>
        <source>Export periods as CSV</source>
        <translation>Exporter les périodes en CSV</translation>
    </message>
</context>
<context>
    <name>FocusTimerSection</name>
    <message>
        <source>Focus timer:</source>
        <translation>Minuteur de concentration&#xa0;:</translation>
    </message>
    <message>
        <source>Work length</source>
        <translation>Durée du travail</translation>
    </message>
    <message>
        <source>Break length</source>
        <translation>Durée de la pause</translation>
    </message>
    <message>
        <source>Long break length</source>
        <translation>Durée de la pause longue</translation>
    </message>
    <message>
        <source>Long breaks</source>
        <translation>Pauses longues</translation>
    </message>
    <message>
        <source>Long break after</source>
        <translation>Pause longue après</translation>
    </message>
    <message numerus="yes">
        <source>%n work periods</source>
        <translation>
            <numerusform>%n période de travail</numerusform>
            <numerusform>%n périodes de travail</numerusform>
        </translation>
    </message>
    <message>
        <source>Start the next period automatically</source>
        <translation>Enchaîner automatiquement les périodes</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a setting and its value</comment>
        <translation>%1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>GetNameFromUserPage</name>
    <message>
        <source>Skip</source>
        <translation>Passer</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>Prénom&#xa0;:</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Votre prénom</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erreur&#xa0;!</translation>
    </message>
    <message>
        <source>Please write your name</source>
        <translation>Veuillez saisir votre prénom</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HomeView</name>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Hello , %1</source>
        <translation>Bonjour, %1</translation>
    </message>
</context>
<context>
    <name>HomeViewPage</name>
    <message>
        <source>What do you want to hear today?</source>
        <translation>Que voulez-vous écouter aujourd’hui&#xa0;?</translation>
    </message>
    <message>
        <source>Recently listened:</source>
        <translation>Écoutés récemment&#xa0;:</translation>
    </message>
    <message>
        <source>Suggestions:</source>
        <translation>Suggestions&#xa0;:</translation>
    </message>
    <message>
        <source>%1, recently listened</source>
        <translation>%1, écouté récemment</translation>
    </message>
    <message>
        <source>Your mixes:</source>
        <translation>Vos mélanges&#xa0;:</translation>
    </message>
    <message>
        <source>%1, your mix</source>
        <translation>%1, votre mélange</translation>
    </message>
</context>
<context>
    <name>MailViewSheet</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>À&#xa0;:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Objet&#xa0;:</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>Copy address and text</source>
        <translation>Copier l’adresse et le texte</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>MixSheet</name>
    <message>
        <source>&quot;%1&quot; could not be played: it is no longer saved, or its sound cannot be opened.</source>
        <translation>Impossible de lire «&#xa0;%1&#xa0;»&#xa0;: ce mélange n’est plus enregistré, ou le son qu’il utilise ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>A mix needs a name: type one that is not only spaces.</source>
        <translation>Un mélange doit avoir un nom&#xa0;: saisissez-en un qui ne soit pas fait que d’espaces.</translation>
    </message>
    <message numerus="yes">
        <source>A mix&apos;s name can be at most %n characters long.</source>
        <translation>
            <numerusform>Le nom d’un mélange peut compter au plus %n caractère.</numerusform>
            <numerusform>Le nom d’un mélange peut compter au plus %n caractères.</numerusform>
        </translation>
    </message>
    <message>
        <source>A mix&apos;s name cannot hold a line break or a tab.</source>
        <translation>Le nom d’un mélange ne peut contenir ni saut de ligne ni tabulation.</translation>
    </message>
    <message>
        <source>Another mix is already named &quot;%1&quot;.</source>
        <translation>Un autre mélange s’appelle déjà «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>There is no mix named &quot;%1&quot; any more.</source>
        <translation>Il n’y a plus de mélange nommé «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Nothing plays yet: there is nothing to save.</source>
        <translation>Rien n’est en cours de lecture&#xa0;: il n’y a rien à enregistrer.</translation>
    </message>
    <message numerus="yes">
        <source>%n mixes are saved, the most there can be: delete one first.</source>
        <translation>
            <numerusform>%n mélange est enregistré, c’est le maximum&#xa0;: supprimez-en un d’abord.</numerusform>
            <numerusform>%n mélanges sont enregistrés, c’est le maximum&#xa0;: supprimez-en un d’abord.</numerusform>
        </translation>
    </message>
    <message>
        <source>The mixes could not be changed: %1</source>
        <translation>Impossible de modifier les mélanges&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>MixSheetPage</name>
    <message>
        <source>Mix</source>
        <translation>Mélange</translation>
    </message>
    <message>
        <source>Save mix</source>
        <translation>Enregistrer le mélange</translation>
    </message>
    <message>
        <source>%1 volume</source>
        <translation>Volume de %1</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>Your mixes:</source>
        <translation>Vos mélanges&#xa0;:</translation>
    </message>
    <message>
        <source>Play %1</source>
        <translation>Lire %1</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>Renommer %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Supprimer %1</translation>
    </message>
    <message>
        <source>Mix name</source>
        <translation>Nom du mélange</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Replace mix?</source>
        <translation>Remplacer le mélange&#xa0;?</translation>
    </message>
    <message>
        <source>A mix named &quot;%1&quot; is already saved. Replace it with what plays now?</source>
        <translation>Un mélange nommé «&#xa0;%1&#xa0;» est déjà enregistré. Le remplacer par ce qui est en cours de lecture&#xa0;?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Rename mix</source>
        <translation>Renommer le mélange</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>Nouveau nom</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Delete mix?</source>
        <translation>Supprimer le mélange&#xa0;?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? It cannot be brought back.</source>
        <translation>Supprimer «&#xa0;%1&#xa0;»&#xa0;? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>MixTile</name>
    <message numerus="yes">
        <source>%n sounds</source>
        <translation>
            <numerusform>%n son</numerusform>
            <numerusform>%n sons</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlayerView2Page</name>
    <message>
        <source>Sleep timer</source>
        <translation>Arrêt programmé</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mélange</translation>
    </message>
</context>
<context>
    <name>SearchViewPage</name>
    <message>
        <source>Search</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>Type name of sound</source>
        <translation>Saisissez le nom d’un son</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Done!</source>
        <translation>Terminé&#xa0;!</translation>
    </message>
    <message>
        <source>Not everything was deleted</source>
        <translation>Tout n’a pas été supprimé</translation>
    </message>
    <message>
        <source>The listening history could not be fully deleted: %1 of %2 entries are still there. %3</source>
        <translation>L’historique d’écoute n’a pas pu être entièrement supprimé (entrées restantes&#xa0;: %1 sur %2). %3</translation>
    </message>
</context>
<context>
    <name>SettingsViewPage</name>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Privacy:</source>
        <translation>Confidentialité&#xa0;:</translation>
    </message>
    <message>
        <source>Delete recently listened</source>
        <translation>Effacer l’historique d’écoute</translation>
    </message>
    <message>
        <source>Change your name</source>
        <translation>Modifier votre prénom</translation>
    </message>
    <message>
        <source>Other:</source>
        <translation>Autres&#xa0;:</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Signaler un problème</translation>
    </message>
    <message>
        <source>Rate the app in AppStore</source>
        <translation>Évaluer l’application dans la boutique</translation>
    </message>
    <message>
        <source>The developer&apos;s Twitter account</source>
        <translation>Compte Twitter du développeur</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Son&#xa0;:</translation>
    </message>
    <message>
        <source>Resume last mix at start</source>
        <translation>Reprendre le dernier mélange au démarrage</translation>
    </message>
</context>
<context>
    <name>SleepAssistantPage</name>
    <message>
        <source>Sleep Assistant</source>
        <translation>Aide au sommeil</translation>
    </message>
    <message>
        <source>Sounds that help sleep:</source>
        <translation>Sons qui aident à dormir&#xa0;:</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message numerus="yes">
        <source>Stops in %n min</source>
        <translation>
            <numerusform>Arrêt dans %n min</numerusform>
            <numerusform>Arrêt dans %n min</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Sounds</name>
    <message>
        <source>Airplane</source>
        <translation>Avion</translation>
    </message>
    <message>
        <source>Air Conditioner</source>
        <translation>Climatiseur</translation>
    </message>
    <message>
        <source>Wave on the beach</source>
        <translation>Vagues sur la plage</translation>
    </message>
    <message>
        <source>Frogs and birds</source>
        <translation>Grenouilles et oiseaux</translation>
    </message>
    <message>
        <source>Rainforest</source>
        <translation>Forêt tropicale</translation>
    </message>
    <message>
        <source>Wind in space</source>
        <translation>Vent dans l’espace</translation>
    </message>
    <message>
        <source>Nightingale</source>
        <translation>Rossignol</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>Pluie</translation>
    </message>
    <message>
        <source>Thunderstorm and light rain</source>
        <translation>Orage et pluie fine</translation>
    </message>
    <message>
        <source>Airport</source>
        <translation>Aéroport</translation>
    </message>
    <message>
        <source>City Downtown</source>
        <translation>Centre-ville</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>Train</translation>
    </message>
    <message>
        <source>Coffee shop</source>
        <translation>Café</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Feu de bois</translation>
    </message>
    <message>
        <source>Call center</source>
        <translation>Centre d’appels</translation>
    </message>
</context>
<context>
    <name>TabPlayerViewPanel</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
</context>
<context>
    <name>TimerView</name>
    <message>
        <source>Break time</source>
        <translation>Temps de pause</translation>
    </message>
    <message>
        <source>Work time</source>
        <translation>Temps de travail</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>finshed Break time!!</source>
        <translation>Pause terminée&#xa0;!</translation>
    </message>
    <message>
        <source>finshed work time!!</source>
        <translation>Temps de travail terminé&#xa0;!</translation>
    </message>
    <message>
        <source>Press here to start Break time!!</source>
        <translation>Appuyez ici pour commencer la pause&#xa0;!</translation>
    </message>
    <message>
        <source>Long break time</source>
        <translation>Temps de pause longue</translation>
    </message>
    <message>
        <source>Work periods completed: %1 of %2</source>
        <translation>Périodes de travail terminées&#xa0;: %1 sur %2</translation>
    </message>
    <message>
        <source>Work periods completed: %1</source>
        <translation>Périodes de travail terminées&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>TimerViewPage</name>
    <message>
        <source>Restart</source>
        <translation>Recommencer</translation>
    </message>
</context>
<context>
    <name>UnusableStore</name>
    <message>
        <source>Hushvale cannot open its listening history</source>
        <translation>Hushvale ne peut pas ouvrir son historique d’écoute</translation>
    </message>
    <message>
        <source>Another program is using this file. Close it, then start Hushvale again.</source>
        <translation>Un autre programme utilise ce fichier. Fermez-le, puis relancez Hushvale.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a listening history. Hushvale leaves it as it is; move it elsewhere to start with an empty history.</source>
        <translation>Le fichier est endommagé ou n’est pas un historique d’écoute. Hushvale le laisse tel quel&#xa0;; déplacez-le ailleurs pour repartir avec un historique vide.</translation>
    </message>
    <message>
        <source>The disk is full. Free some space, then start Hushvale again.</source>
        <translation>Le disque est plein. Libérez de l’espace, puis relancez Hushvale.</translation>
    </message>
    <message>
        <source>The file or its folder cannot be written. Check that the folder exists and that you may write to it, then start Hushvale again.</source>
        <translation>Impossible d’écrire dans le fichier ou dans son dossier. Vérifiez que le dossier existe et que vous avez le droit d’y écrire, puis relancez Hushvale.</translation>
    </message>
    <message>
        <source>Hushvale cannot run without its listening history.</source>
        <translation>Hushvale ne peut pas fonctionner sans son historique d’écoute.</translation>
    </message>
</context>
<context>
    <name>UnusableStoreWindow</name>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>WorkViewPage</name>
    <message>
        <source>Study &amp; Foucs</source>
        <translation>Étude et concentration</translation>
    </message>
    <message>
        <source>Pomodoro Timer</source>
        <translation>Minuteur Pomodoro</translation>
    </message>
    <message>
        <source>Sounds that help focus:</source>
        <translation>Sons qui aident à se concentrer&#xa0;:</translation>
    </message>
</context>
</TS>
