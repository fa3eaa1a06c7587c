<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>BackButton</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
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
        <translation>Início</translation>
    </message>
    <message>
        <source>Study &amp; Foucs</source>
        <translation>Foco</translation>
    </message>
    <message>
        <source>Sleep Assistant</source>
        <translation>Sono</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
</context>
<context>
    <name>FocusStatistics</name>
    <message>
        <source>1 completed period</source>
        <translation>1 período concluído</translation>
    </message>
    <message numerus="yes">
        <source>%n completed periods</source>
        <translation>
            <numerusform>%n período concluído</numerusform>
            <numerusform>%n períodos concluídos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 of focus, %3</source>
        <translation>%1: %2 de foco, %3</translation>
    </message>
    <message>
        <source>dddd d MMMM</source>
        <comment>a day&apos;s date in the chart</comment>
        <translation>dddd, d &apos;de&apos; MMMM</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 minuto</translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
    <message>
        <source>Today: %1 min of focus, %2</source>
        <translation>Hoje: %1 min de foco, %2</translation>
    </message>
    <message>
        <source>The focus periods cannot be read: %1</source>
        <translation>Não é possível ler os períodos de foco: %1</translation>
    </message>
    <message>
        <source>Not exported: %1</source>
        <translation>Não foi possível exportar: %1</translation>
    </message>
    <message>
        <source>%1 exported to %2</source>
        <translation>Exportação concluída: %1 em %2</translation>
    </message>
    <message>
        <source>1 period</source>
        <translation>1 período</translation>
    </message>
    <message numerus="yes">
        <source>%n periods</source>
        <translation>
            <numerusform>%n período</numerusform>
            <numerusform>%n períodos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FocusStatisticsView</name>
    <message>
        <source>Your focus:</source>
        <translation>Seu foco:</translation>
    </message>
    <message>
        <source>Focus minutes, last seven days</source>
        <translation>Minutos de foco nos últimos sete dias</translation>
    </message>
    <message>
        <source>Export periods as CSV</source>
        <translation>Exportar períodos em CSV</translation>
    </message>
</context>
<context>
    <name>FocusTimerSection</name>
    <message>
        <source>Focus timer:</source>
        <translation>Timer de foco:</translation>
    </message>
    <message>
        <source>Work length</source>
        <translation>Duração do trabalho</translation>
    </message>
    <message>
        <source>Break length</source>
        <translation>Duração da pausa</translation>
    </message>
    <message>
        <source>Long break length</source>
        <translation>Duração da pausa longa</translation>
    </message>
    <message>
        <source>Long breaks</source>
        <translation>Pausas longas</translation>
    </message>
    <message>
        <source>Long break after</source>
        <translation>Pausa longa após</translation>
    </message>
    <message numerus="yes">
        <source>%n work periods</source>
        <translation>
            <numerusform>%n período de trabalho</numerusform>
            <numerusform>%n períodos de trabalho</numerusform>
        </translation>
    </message>
    <message>
        <source>Start the next period automatically</source>
        <translation>Iniciar o próximo período automaticamente</translation>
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
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>GetNameFromUserPage</name>
    <message>
        <source>Skip</source>
        <translation>Pular</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Seu nome</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erro!</translation>
    </message>
    <message>
        <source>Please write your name</source>
        <translation>Por favor, digite seu nome</translation>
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
        <translation>Início</translation>
    </message>
    <message>
        <source>Hello , %1</source>
        <translation>Olá, %1</translation>
    </message>
</context>
<context>
    <name>HomeViewPage</name>
    <message>
        <source>What do you want to hear today?</source>
        <translation>O que você quer ouvir hoje?</translation>
    </message>
    <message>
        <source>Recently listened:</source>
        <translation>Ouvidos recentemente:</translation>
    </message>
    <message>
        <source>Suggestions:</source>
        <translation>Sugestões:</translation>
    </message>
    <message>
        <source>%1, recently listened</source>
        <translation>%1, ouvido recentemente</translation>
    </message>
    <message>
        <source>Your mixes:</source>
        <translation>Suas misturas:</translation>
    </message>
    <message>
        <source>%1, your mix</source>
        <translation>%1, sua mistura</translation>
    </message>
</context>
<context>
    <name>MailViewSheet</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Para:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Assunto:</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Copy address and text</source>
        <translation>Copiar endereço e texto</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensagem</translation>
    </message>
</context>
<context>
    <name>MixSheet</name>
    <message>
        <source>&quot;%1&quot; could not be played: it is no longer saved, or its sound cannot be opened.</source>
        <translation>Não foi possível reproduzir “%1”: ela não está mais salva ou o som dela não pode ser aberto.</translation>
    </message>
    <message>
        <source>A mix needs a name: type one that is not only spaces.</source>
        <translation>Uma mistura precisa de um nome: digite um que não tenha só espaços.</translation>
    </message>
    <message numerus="yes">
        <source>A mix&apos;s name can be at most %n characters long.</source>
        <translation>
            <numerusform>O nome de uma mistura pode ter no máximo %n caractere.</numerusform>
            <numerusform>O nome de uma mistura pode ter no máximo %n caracteres.</numerusform>
        </translation>
    </message>
    <message>
        <source>A mix&apos;s name cannot hold a line break or a tab.</source>
        <translation>O nome de uma mistura não pode ter quebra de linha nem tabulação.</translation>
    </message>
    <message>
        <source>Another mix is already named &quot;%1&quot;.</source>
        <translation>Já existe outra mistura chamada “%1”.</translation>
    </message>
    <message>
        <source>There is no mix named &quot;%1&quot; any more.</source>
        <translation>Não existe mais nenhuma mistura chamada “%1”.</translation>
    </message>
    <message>
        <source>Nothing plays yet: there is nothing to save.</source>
        <translation>Nada está tocando ainda: não há nada para salvar.</translation>
    </message>
    <message numerus="yes">
        <source>%n mixes are saved, the most there can be: delete one first.</source>
        <translation>
            <numerusform>%n mistura está salva, o máximo possível: apague uma primeiro.</numerusform>
            <numerusform>%n misturas estão salvas, o máximo possível: apague uma primeiro.</numerusform>
        </translation>
    </message>
    <message>
        <source>The mixes could not be changed: %1</source>
        <translation>Não foi possível alterar as misturas: %1</translation>
    </message>
</context>
<context>
    <name>MixSheetPage</name>
    <message>
        <source>Mix</source>
        <translation>Mistura</translation>
    </message>
    <message>
        <source>Save mix</source>
        <translation>Salvar mistura</translation>
    </message>
    <message>
        <source>%1 volume</source>
        <translation>Volume de %1</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Your mixes:</source>
        <translation>Suas misturas:</translation>
    </message>
    <message>
        <source>Play %1</source>
        <translation>Reproduzir %1</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>Renomear %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Apagar %1</translation>
    </message>
    <message>
        <source>Mix name</source>
        <translation>Nome da mistura</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Replace mix?</source>
        <translation>Substituir mistura?</translation>
    </message>
    <message>
        <source>A mix named &quot;%1&quot; is already saved. Replace it with what plays now?</source>
        <translation>Uma mistura chamada “%1” já está salva. Substituí-la pelo que está tocando agora?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Substituir</translation>
    </message>
    <message>
        <source>Rename mix</source>
        <translation>Renomear mistura</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>Novo nome</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renomear</translation>
    </message>
    <message>
        <source>Delete mix?</source>
        <translation>Apagar mistura?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? It cannot be brought back.</source>
        <translation>Apagar “%1”? Não será possível recuperá-la.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>MixTile</name>
    <message numerus="yes">
        <source>%n sounds</source>
        <translation>
            <numerusform>%n som</numerusform>
            <numerusform>%n sons</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlayerView2Page</name>
    <message>
        <source>Sleep timer</source>
        <translation>Timer para dormir</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desligado</translation>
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
        <translation>Mistura</translation>
    </message>
</context>
<context>
    <name>SearchViewPage</name>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Type name of sound</source>
        <translation>Digite o nome de um som</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Done!</source>
        <translation>Pronto!</translation>
    </message>
    <message>
        <source>Not everything was deleted</source>
        <translation>Nem tudo foi apagado</translation>
    </message>
    <message>
        <source>The listening history could not be fully deleted: %1 of %2 entries are still there. %3</source>
        <translation>Não foi possível apagar todo o histórico de reprodução (entradas restantes: %1 de %2). %3</translation>
    </message>
</context>
<context>
    <name>SettingsViewPage</name>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Privacy:</source>
        <translation>Privacidade:</translation>
    </message>
    <message>
        <source>Delete recently listened</source>
        <translation>Apagar histórico de reprodução</translation>
    </message>
    <message>
        <source>Change your name</source>
        <translation>Alterar seu nome</translation>
    </message>
    <message>
        <source>Other:</source>
        <translation>Outros:</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Relatar um problema</translation>
    </message>
    <message>
        <source>Rate the app in AppStore</source>
        <translation>Avaliar o app na loja</translation>
    </message>
    <message>
        <source>The developer&apos;s Twitter account</source>
        <translation>Conta do desenvolvedor no Twitter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Som:</translation>
    </message>
    <message>
        <source>Resume last mix at start</source>
        <translation>Retomar a última mistura ao iniciar</translation>
    </message>
</context>
<context>
    <name>SleepAssistantPage</name>
    <message>
        <source>Sleep Assistant</source>
        <translation>Assistente de sono</translation>
    </message>
    <message>
        <source>Sounds that help sleep:</source>
        <translation>Sons que ajudam a dormir:</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message numerus="yes">
        <source>Stops in %n min</source>
        <translation>
            <numerusform>Desliga em %n min</numerusform>
            <numerusform>Desliga em %n min</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Sounds</name>
    <message>
        <source>Airplane</source>
        <translation>Avião</translation>
    </message>
    <message>
        <source>Air Conditioner</source>
        <translation>Ar-condicionado</translation>
    </message>
    <message>
        <source>Wave on the beach</source>
        <translation>Ondas na praia</translation>
    </message>
    <message>
        <source>Frogs and birds</source>
        <translation>Sapos e pássaros</translation>
    </message>
    <message>
        <source>Rainforest</source>
        <translation>Floresta tropical</translation>
    </message>
    <message>
        <source>Wind in space</source>
        <translation>Vento no espaço</translation>
    </message>
    <message>
        <source>Nightingale</source>
        <translation>Rouxinol</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>Chuva</translation>
    </message>
    <message>
        <source>Thunderstorm and light rain</source>
        <translation>Trovoada e chuva fraca</translation>
    </message>
    <message>
        <source>Airport</source>
        <translation>Aeroporto</translation>
    </message>
    <message>
        <source>City Downtown</source>
        <translation>Centro da cidade</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>Trem</translation>
    </message>
    <message>
        <source>Coffee shop</source>
        <translation>Cafeteria</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Fogueira</translation>
    </message>
    <message>
        <source>Call center</source>
        <translation>Central de atendimento</translation>
    </message>
</context>
<context>
    <name>TabPlayerViewPanel</name>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproduzir</translation>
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
        <translation>Tempo de pausa</translation>
    </message>
    <message>
        <source>Work time</source>
        <translation>Tempo de trabalho</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>finshed Break time!!</source>
        <translation>Pausa concluída!</translation>
    </message>
    <message>
        <source>finshed work time!!</source>
        <translation>Tempo de trabalho concluído!</translation>
    </message>
    <message>
        <source>Press here to start Break time!!</source>
        <translation>Pressione aqui para começar a pausa!</translation>
    </message>
    <message>
        <source>Long break time</source>
        <translation>Tempo de pausa longa</translation>
    </message>
    <message>
        <source>Work periods completed: %1 of %2</source>
        <translation>Períodos de trabalho concluídos: %1 de %2</translation>
    </message>
    <message>
        <source>Work periods completed: %1</source>
        <translation>Períodos de trabalho concluídos: %1</translation>
    </message>
</context>
<context>
    <name>TimerViewPage</name>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
</context>
<context>
    <name>UnusableStore</name>
    <message>
        <source>Hushvale cannot open its listening history</source>
        <translation>O Hushvale não consegue abrir seu histórico de reprodução</translation>
    </message>
    <message>
        <source>Another program is using this file. Close it, then start Hushvale again.</source>
        <translation>Outro programa está usando este arquivo. Feche-o e inicie o Hushvale novamente.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a listening history. Hushvale leaves it as it is; move it elsewhere to start with an empty history.</source>
        <translation>O arquivo está danificado ou não é um histórico de reprodução. O Hushvale o deixa como está; mova-o para outro lugar para começar com um histórico vazio.</translation>
    </message>
    <message>
        <source>The disk is full. Free some space, then start Hushvale again.</source>
        <translation>O disco está cheio. Libere algum espaço e inicie o Hushvale novamente.</translation>
    </message>
    <message>
        <source>The file or its folder cannot be written. Check that the folder exists and that you may write to it, then start Hushvale again.</source>
        <translation>Não é possível gravar no arquivo nem na pasta dele. Verifique se a pasta existe e se você tem permissão para gravar nela; depois, inicie o Hushvale novamente.</translation>
    </message>
    <message>
        <source>Hushvale cannot run without its listening history.</source>
        <translation>O Hushvale não funciona sem seu histórico de reprodução.</translation>
    </message>
</context>
<context>
    <name>UnusableStoreWindow</name>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
</context>
<context>
    <name>WorkViewPage</name>
    <message>
        <source>Study &amp; Foucs</source>
        <translation>Estudo e foco</translation>
    </message>
    <message>
        <source>Pomodoro Timer</source>
        <translation>Timer Pomodoro</translation>
    </message>
    <message>
        <source>Sounds that help focus:</source>
        <translation>Sons que ajudam na concentração:</translation>
    </message>
</context>
</TS>
