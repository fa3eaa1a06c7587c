<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>BackButton</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
</context>
<context>
    <name>ContentViewPage</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Study &amp; Foucs</source>
        <translation>Enfoque</translation>
    </message>
    <message>
        <source>Sleep Assistant</source>
        <translation>Dormir</translation>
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
        <translation>1 periodo completado</translation>
    </message>
    <message numerus="yes">
        <source>%n completed periods</source>
        <translation>
            <numerusform>%n periodo completado</numerusform>
            <numerusform>%n periodos completados</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 of focus, %3</source>
        <translation>%1: %2 de concentración, %3</translation>
    </message>
    <message>
        <source>dddd d MMMM</source>
        <comment>a day&apos;s date in the chart</comment>
        <translation>dddd d &apos;de&apos; MMMM</translation>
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
        <translation>Hoy: %1 min de concentración, %2</translation>
    </message>
    <message>
        <source>The focus periods cannot be read: %1</source>
        <translation>No se pueden leer los periodos de concentración: %1</translation>
    </message>
    <message>
        <source>Not exported: %1</source>
        <translation>No se ha exportado: %1</translation>
    </message>
    <message>
        <source>%1 exported to %2</source>
        <translation>Exportación completada: %1 en %2</translation>
    </message>
    <message>
        <source>1 period</source>
        <translation>1 periodo</translation>
    </message>
    <message numerus="yes">
        <source>%n periods</source>
        <translation>
            <numerusform>%n periodo</numerusform>
            <numerusform>%n periodos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FocusStatisticsView</name>
    <message>
        <source>Your focus:</source>
        <translation>Tu concentración:</translation>
    </message>
    <message>
        <source>Focus minutes, last seven days</source>
        <translation>Minutos de concentración de los últimos siete días</translation>
    </message>
    <message>
        <source>Export periods as CSV</source>
        <translation>Exportar periodos a CSV</translation>
    </message>
</context>
<context>
    <name>FocusTimerSection</name>
    <message>
        <source>Focus timer:</source>
        <translation>Temporizador de concentración:</translation>
    </message>
    <message>
        <source>Work length</source>
        <translation>Duración del trabajo</translation>
    </message>
    <message>
        <source>Break length</source>
        <translation>Duración del descanso</translation>
    </message>
    <message>
        <source>Long break length</source>
        <translation>Duración del descanso largo</translation>
    </message>
    <message>
        <source>Long breaks</source>
        <translation>Descansos largos</translation>
    </message>
    <message>
        <source>Long break after</source>
        <translation>Descanso largo tras</translation>
    </message>
    <message numerus="yes">
        <source>%n work periods</source>
        <translation>
            <numerusform>%n periodo de trabajo</numerusform>
            <numerusform>%n periodos de trabajo</numerusform>
        </translation>
    </message>
    <message>
        <source>Start the next period automatically</source>
        <translation>Iniciar el siguiente periodo automáticamente</translation>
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
        <translation>Omitir</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Tu nombre</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>¡Error!</translation>
    </message>
    <message>
        <source>Please write your name</source>
        <translation>Escribe tu nombre, por favor</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>HomeView</name>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Hello , %1</source>
        <translation>Hola, %1</translation>
    </message>
</context>
<context>
    <name>HomeViewPage</name>
    <message>
        <source>What do you want to hear today?</source>
        <translation>¿Qué quieres escuchar hoy?</translation>
    </message>
    <message>
        <source>Recently listened:</source>
        <translation>Escuchado recientemente:</translation>
    </message>
    <message>
        <source>Suggestions:</source>
        <translation>Sugerencias:</translation>
    </message>
    <message>
        <source>%1, recently listened</source>
        <translation>%1, escuchado recientemente</translation>
    </message>
    <message>
        <source>Your mixes:</source>
        <translation>Tus mezclas:</translation>
    </message>
    <message>
        <source>%1, your mix</source>
        <translation>%1, tu mezcla</translation>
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
        <translation>Asunto:</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Copy address and text</source>
        <translation>Copiar dirección y texto</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
</context>
<context>
    <name>MixSheet</name>
    <message>
        <source>&quot;%1&quot; could not be played: it is no longer saved, or its sound cannot be opened.</source>
        <translation>No se ha podido reproducir «%1»: ya no está guardada o no se puede abrir su sonido.</translation>
    </message>
    <message>
        <source>A mix needs a name: type one that is not only spaces.</source>
        <translation>Una mezcla necesita un nombre: escribe uno que no sean solo espacios.</translation>
    </message>
    <message numerus="yes">
        <source>A mix&apos;s name can be at most %n characters long.</source>
        <translation>
            <numerusform>El nombre de una mezcla puede tener como máximo %n carácter.</numerusform>
            <numerusform>El nombre de una mezcla puede tener como máximo %n caracteres.</numerusform>
        </translation>
    </message>
    <message>
        <source>A mix&apos;s name cannot hold a line break or a tab.</source>
        <translation>El nombre de una mezcla no puede contener saltos de línea ni tabulaciones.</translation>
    </message>
    <message>
        <source>Another mix is already named &quot;%1&quot;.</source>
        <translation>Ya hay otra mezcla llamada «%1».</translation>
    </message>
    <message>
        <source>There is no mix named &quot;%1&quot; any more.</source>
        <translation>Ya no hay ninguna mezcla llamada «%1».</translation>
    </message>
    <message>
        <source>Nothing plays yet: there is nothing to save.</source>
        <translation>Todavía no suena nada: no hay nada que guardar.</translation>
    </message>
    <message numerus="yes">
        <source>%n mixes are saved, the most there can be: delete one first.</source>
        <translation>
            <numerusform>Hay %n mezcla guardada, el máximo posible: borra una primero.</numerusform>
            <numerusform>Hay %n mezclas guardadas, el máximo posible: borra una primero.</numerusform>
        </translation>
    </message>
    <message>
        <source>The mixes could not be changed: %1</source>
        <translation>No se han podido cambiar las mezclas: %1</translation>
    </message>
</context>
<context>
    <name>MixSheetPage</name>
    <message>
        <source>Mix</source>
        <translation>Mezcla</translation>
    </message>
    <message>
        <source>Save mix</source>
        <translation>Guardar mezcla</translation>
    </message>
    <message>
        <source>%1 volume</source>
        <translation>Volumen de %1</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>Your mixes:</source>
        <translation>Tus mezclas:</translation>
    </message>
    <message>
        <source>Play %1</source>
        <translation>Reproducir %1</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>Renombrar %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Borrar %1</translation>
    </message>
    <message>
        <source>Mix name</source>
        <translation>Nombre de la mezcla</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Replace mix?</source>
        <translation>¿Reemplazar mezcla?</translation>
    </message>
    <message>
        <source>A mix named &quot;%1&quot; is already saved. Replace it with what plays now?</source>
        <translation>Ya hay una mezcla guardada llamada «%1». ¿Reemplazarla por lo que suena ahora?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Rename mix</source>
        <translation>Renombrar mezcla</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>Nombre nuevo</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Delete mix?</source>
        <translation>¿Borrar mezcla?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? It cannot be brought back.</source>
        <translation>¿Borrar «%1»? No se podrá recuperar.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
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
            <numerusform>%n sonido</numerusform>
            <numerusform>%n sonidos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlayerView2Page</name>
    <message>
        <source>Sleep timer</source>
        <translation>Temporizador de sueño</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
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
        <translation>Mezcla</translation>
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
        <translation>Escribe el nombre de un sonido</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Done!</source>
        <translation>¡Hecho!</translation>
    </message>
    <message>
        <source>Not everything was deleted</source>
        <translation>No se ha borrado todo</translation>
    </message>
    <message>
        <source>The listening history could not be fully deleted: %1 of %2 entries are still there. %3</source>
        <translation>El historial de reproducción no se pudo borrar por completo (entradas restantes: %1 de %2). %3</translation>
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
        <translation>Privacidad:</translation>
    </message>
    <message>
        <source>Delete recently listened</source>
        <translation>Borrar historial de reproducción</translation>
    </message>
    <message>
        <source>Change your name</source>
        <translation>Cambiar tu nombre</translation>
    </message>
    <message>
        <source>Other:</source>
        <translation>Otros:</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Informar de un problema</translation>
    </message>
    <message>
        <source>Rate the app in AppStore</source>
        <translation>Valorar la app en la tienda</translation>
    </message>
    <message>
        <source>The developer&apos;s Twitter account</source>
        <translation>Cuenta de Twitter del desarrollador</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Sonido:</translation>
    </message>
    <message>
        <source>Resume last mix at start</source>
        <translation>Reanudar la última mezcla al iniciar</translation>
    </message>
</context>
<context>
    <name>SleepAssistantPage</name>
    <message>
        <source>Sleep Assistant</source>
        <translation>Asistente de sueño</translation>
    </message>
    <message>
        <source>Sounds that help sleep:</source>
        <translation>Sonidos que ayudan a dormir:</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message numerus="yes">
        <source>Stops in %n min</source>
        <translation>
            <numerusform>Se detiene en %n min</numerusform>
            <numerusform>Se detiene en %n min</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Sounds</name>
    <message>
        <source>Airplane</source>
        <translation>Avión</translation>
    </message>
    <message>
        <source>Air Conditioner</source>
        <translation>Aire acondicionado</translation>
    </message>
    <message>
        <source>Wave on the beach</source>
        <translation>Olas en la playa</translation>
    </message>
    <message>
        <source>Frogs and birds</source>
        <translation>Ranas y pájaros</translation>
    </message>
    <message>
        <source>Rainforest</source>
        <translation>Selva tropical</translation>
    </message>
    <message>
        <source>Wind in space</source>
        <translation>Viento en el espacio</translation>
    </message>
    <message>
        <source>Nightingale</source>
        <translation>Ruiseñor</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>Lluvia</translation>
    </message>
    <message>
        <source>Thunderstorm and light rain</source>
        <translation>Tormenta y lluvia ligera</translation>
    </message>
    <message>
        <source>Airport</source>
        <translation>Aeropuerto</translation>
    </message>
    <message>
        <source>City Downtown</source>
        <translation>Centro de la ciudad</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>Tren</translation>
    </message>
    <message>
        <source>Coffee shop</source>
        <translation>Cafetería</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Fuego</translation>
    </message>
    <message>
        <source>Call center</source>
        <translation>Centro de llamadas</translation>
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
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
</context>
<context>
    <name>TimerView</name>
    <message>
        <source>Break time</source>
        <translation>Tiempo de descanso</translation>
    </message>
    <message>
        <source>Work time</source>
        <translation>Tiempo de trabajo</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>finshed Break time!!</source>
        <translation>¡Descanso terminado!</translation>
    </message>
    <message>
        <source>finshed work time!!</source>
        <translation>¡Tiempo de trabajo terminado!</translation>
    </message>
    <message>
        <source>Press here to start Break time!!</source>
        <translation>¡Pulsa aquí para empezar el descanso!</translation>
    </message>
    <message>
        <source>Long break time</source>
        <translation>Tiempo de descanso largo</translation>
    </message>
    <message>
        <source>Work periods completed: %1 of %2</source>
        <translation>Periodos de trabajo completados: %1 de %2</translation>
    </message>
    <message>
        <source>Work periods completed: %1</source>
        <translation>Periodos de trabajo completados: %1</translation>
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
        <translation>Hushvale no puede abrir su historial de reproducción</translation>
    </message>
    <message>
        <source>Another program is using this file. Close it, then start Hushvale again.</source>
        <translation>Otro programa está usando este archivo. Ciérralo y vuelve a iniciar Hushvale.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a listening history. Hushvale leaves it as it is; move it elsewhere to start with an empty history.</source>
        <translation>El archivo está dañado o no es un historial de reproducción. Hushvale lo deja tal cual; muévelo a otro lugar para empezar con un historial vacío.</translation>
    </message>
    <message>
        <source>The disk is full. Free some space, then start Hushvale again.</source>
        <translation>El disco está lleno. Libera algo de espacio y vuelve a iniciar Hushvale.</translation>
    </message>
    <message>
        <source>The file or its folder cannot be written. Check that the folder exists and that you may write to it, then start Hushvale again.</source>
        <translation>No se puede escribir en el archivo ni en su carpeta. Comprueba que la carpeta existe y que tienes permiso para escribir en ella; después, vuelve a iniciar Hushvale.</translation>
    </message>
    <message>
        <source>Hushvale cannot run without its listening history.</source>
        <translation>Hushvale no puede funcionar sin su historial de reproducción.</translation>
    </message>
</context>
<context>
    <name>UnusableStoreWindow</name>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>WorkViewPage</name>
    <message>
        <source>Study &amp; Foucs</source>
        <translation>Estudio y concentración</translation>
    </message>
    <message>
        <source>Pomodoro Timer</source>
        <translation>Temporizador Pomodoro</translation>
    </message>
    <message>
        <source>Sounds that help focus:</source>
        <translation>Sonidos que ayudan a concentrarse:</translation>
    </message>
</context>
</TS>
