<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>BackButton</name>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
</context>
<context>
    <name>ContentViewPage</name>
    <message>
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>Study &amp; Foucs</source>
        <translation>التركيز</translation>
    </message>
    <message>
        <source>Sleep Assistant</source>
        <translation>النوم</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
</context>
<context>
    <name>FocusStatistics</name>
    <message>
        <source>1 completed period</source>
        <translation>فترة واحدة مكتملة</translation>
    </message>
    <message numerus="yes">
        <source>%n completed periods</source>
        <translation>
            <numerusform>%n فترة مكتملة</numerusform>
            <numerusform>%n فترة مكتملة</numerusform>
            <numerusform>%n فترتان مكتملتان</numerusform>
            <numerusform>%n فترات مكتملة</numerusform>
            <numerusform>%n فترة مكتملة</numerusform>
            <numerusform>%n فترة مكتملة</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 of focus, %3</source>
        <translation>%1: %2 من التركيز، %3</translation>
    </message>
    <message>
        <source>dddd d MMMM</source>
        <comment>a day&apos;s date in the chart</comment>
        <translation>dddd d MMMM</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>دقيقة واحدة</translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n دقيقة</numerusform>
            <numerusform>%n دقيقة</numerusform>
            <numerusform>%n دقيقتان</numerusform>
            <numerusform>%n دقائق</numerusform>
            <numerusform>%n دقيقة</numerusform>
            <numerusform>%n دقيقة</numerusform>
        </translation>
    </message>
    <message>
        <source>Today: %1 min of focus, %2</source>
        <translation>اليوم: دقائق التركيز %1، %2</translation>
    </message>
    <message>
        <source>The focus periods cannot be read: %1</source>
        <translation>تتعذّر قراءة فترات التركيز: %1</translation>
    </message>
    <message>
        <source>Not exported: %1</source>
        <translation>تعذّر التصدير: %1</translation>
    </message>
    <message>
        <source>%1 exported to %2</source>
        <translation>تم تصدير %1 إلى %2</translation>
    </message>
    <message>
        <source>1 period</source>
        <translation>فترة واحدة</translation>
    </message>
    <message numerus="yes">
        <source>%n periods</source>
        <translation>
            <numerusform>%n فترة</numerusform>
            <numerusform>%n فترة</numerusform>
            <numerusform>%n فترتين</numerusform>
            <numerusform>%n فترات</numerusform>
            <numerusform>%n فترة</numerusform>
            <numerusform>%n فترة</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FocusStatisticsView</name>
    <message>
        <source>Your focus:</source>
        <translation>تركيزك:</translation>
    </message>
    <message>
        <source>Focus minutes, last seven days</source>
        <translation>دقائق التركيز في الأيام السبعة الأخيرة</translation>
    </message>
    <message>
        <source>Export periods as CSV</source>
        <translation>تصدير الفترات بصيغة CSV</translation>
    </message>
</context>
<context>
    <name>FocusTimerSection</name>
    <message>
        <source>Focus timer:</source>
        <translation>مؤقت التركيز:</translation>
    </message>
    <message>
        <source>Work length</source>
        <translation>مدة العمل</translation>
    </message>
    <message>
        <source>Break length</source>
        <translation>مدة الاستراحة</translation>
    </message>
    <message>
        <source>Long break length</source>
        <translation>مدة الاستراحة الطويلة</translation>
    </message>
    <message>
        <source>Long breaks</source>
        <translation>الاستراحات الطويلة</translation>
    </message>
    <message>
        <source>Long break after</source>
        <translation>استراحة طويلة بعد</translation>
    </message>
    <message numerus="yes">
        <source>%n work periods</source>
        <translation>
            <numerusform>%n فترة عمل</numerusform>
            <numerusform>%n فترة عمل</numerusform>
            <numerusform>%n فترتا عمل</numerusform>
            <numerusform>%n فترات عمل</numerusform>
            <numerusform>%n فترة عمل</numerusform>
            <numerusform>%n فترة عمل</numerusform>
        </translation>
    </message>
    <message>
        <source>Start the next period automatically</source>
        <translation>بدء الفترة التالية تلقائيًا</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n دقيقة</numerusform>
            <numerusform>%n دقيقة</numerusform>
            <numerusform>%n دقيقتان</numerusform>
            <numerusform>%n دقائق</numerusform>
            <numerusform>%n دقيقة</numerusform>
            <numerusform>%n دقيقة</numerusform>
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
        <translation>تخطٍّ</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>الاسم الأول:</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>اسمك</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>الاسم الأول</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>تم</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>خطأ!</translation>
    </message>
    <message>
        <source>Please write your name</source>
        <translation>يُرجى كتابة اسمك</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
</context>
<context>
    <name>HomeView</name>
    <message>
        <source>Home</source>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>Hello , %1</source>
        <translation>مرحبًا، %1</translation>
    </message>
</context>
<context>
    <name>HomeViewPage</name>
    <message>
        <source>What do you want to hear today?</source>
        <translation>ماذا تريد أن تسمع اليوم؟</translation>
    </message>
    <message>
        <source>Recently listened:</source>
        <translation>ما استمعت إليه مؤخرًا:</translation>
    </message>
    <message>
        <source>Suggestions:</source>
        <translation>اقتراحات:</translation>
    </message>
    <message>
        <source>%1, recently listened</source>
        <translation>%1، استمعت إليه مؤخرًا</translation>
    </message>
    <message>
        <source>Your mixes:</source>
        <translation>مزيجاتك:</translation>
    </message>
    <message>
        <source>%1, your mix</source>
        <translation>%1، مزيجك</translation>
    </message>
</context>
<context>
    <name>MailViewSheet</name>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>إرسال</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>إلى:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>الموضوع:</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>تم النسخ</translation>
    </message>
    <message>
        <source>Copy address and text</source>
        <translation>نسخ العنوان والنص</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>الرسالة</translation>
    </message>
</context>
<context>
    <name>MixSheet</name>
    <message>
        <source>&quot;%1&quot; could not be played: it is no longer saved, or its sound cannot be opened.</source>
        <translation>تعذّر تشغيل «%1»: لم يعد محفوظًا، أو يتعذّر فتح صوته.</translation>
    </message>
    <message>
        <source>A mix needs a name: type one that is not only spaces.</source>
        <translation>يحتاج المزيج إلى اسم: اكتب اسمًا لا يقتصر على المسافات.</translation>
    </message>
    <message numerus="yes">
        <source>A mix&apos;s name can be at most %n characters long.</source>
        <translation>
            <numerusform>لا يمكن أن يزيد اسم المزيج على %n حرف.</numerusform>
            <numerusform>لا يمكن أن يزيد اسم المزيج على %n حرف.</numerusform>
            <numerusform>لا يمكن أن يزيد اسم المزيج على %n حرفين.</numerusform>
            <numerusform>لا يمكن أن يزيد اسم المزيج على %n أحرف.</numerusform>
            <numerusform>لا يمكن أن يزيد اسم المزيج على %n حرفًا.</numerusform>
            <numerusform>لا يمكن أن يزيد اسم المزيج على %n حرف.</numerusform>
        </translation>
    </message>
    <message>
        <source>A mix&apos;s name cannot hold a line break or a tab.</source>
        <translation>لا يمكن أن يحتوي اسم المزيج على فاصل أسطر أو علامة جدولة.</translation>
    </message>
    <message>
        <source>Another mix is already named &quot;%1&quot;.</source>
        <translation>هناك مزيج آخر باسم «%1» بالفعل.</translation>
    </message>
    <message>
        <source>There is no mix named &quot;%1&quot; any more.</source>
        <translation>لم يعد هناك مزيج باسم «%1».</translation>
    </message>
    <message>
        <source>Nothing plays yet: there is nothing to save.</source>
        <translation>لا يُشغَّل شيء بعد: لا يوجد ما يُحفظ.</translation>
    </message>
    <message numerus="yes">
        <source>%n mixes are saved, the most there can be: delete one first.</source>
        <translation>
            <numerusform>عدد المزيجات المحفوظة %n، وهو الحد الأقصى: احذف واحدًا أولًا.</numerusform>
            <numerusform>عدد المزيجات المحفوظة %n، وهو الحد الأقصى: احذف واحدًا أولًا.</numerusform>
            <numerusform>عدد المزيجات المحفوظة %n، وهو الحد الأقصى: احذف واحدًا أولًا.</numerusform>
            <numerusform>عدد المزيجات المحفوظة %n، وهو الحد الأقصى: احذف واحدًا أولًا.</numerusform>
            <numerusform>عدد المزيجات المحفوظة %n، وهو الحد الأقصى: احذف واحدًا أولًا.</numerusform>
            <numerusform>عدد المزيجات المحفوظة %n، وهو الحد الأقصى: احذف واحدًا أولًا.</numerusform>
        </translation>
    </message>
    <message>
        <source>The mixes could not be changed: %1</source>
        <translation>تعذّر تغيير المزيجات: %1</translation>
    </message>
</context>
<context>
    <name>MixSheetPage</name>
    <message>
        <source>Mix</source>
        <translation>مزيج</translation>
    </message>
    <message>
        <source>Save mix</source>
        <translation>حفظ المزيج</translation>
    </message>
    <message>
        <source>%1 volume</source>
        <translation>مستوى صوت %1</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1٪</translation>
    </message>
    <message>
        <source>Your mixes:</source>
        <translation>مزيجاتك:</translation>
    </message>
    <message>
        <source>Play %1</source>
        <translation>تشغيل %1</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>إعادة تسمية %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>حذف %1</translation>
    </message>
    <message>
        <source>Mix name</source>
        <translation>اسم المزيج</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Replace mix?</source>
        <translation>استبدال المزيج؟</translation>
    </message>
    <message>
        <source>A mix named &quot;%1&quot; is already saved. Replace it with what plays now?</source>
        <translation>يوجد مزيج محفوظ باسم «%1». هل تريد استبداله بما يُشغَّل الآن؟</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>استبدال</translation>
    </message>
    <message>
        <source>Rename mix</source>
        <translation>إعادة تسمية المزيج</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>الاسم الجديد</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>إعادة تسمية</translation>
    </message>
    <message>
        <source>Delete mix?</source>
        <translation>حذف المزيج؟</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? It cannot be brought back.</source>
        <translation>حذف «%1»؟ لا يمكن استعادته.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>MixTile</name>
    <message numerus="yes">
        <source>%n sounds</source>
        <translation>
            <numerusform>%n صوت</numerusform>
            <numerusform>%n صوت</numerusform>
            <numerusform>%n صوتان</numerusform>
            <numerusform>%n أصوات</numerusform>
            <numerusform>%n صوتًا</numerusform>
            <numerusform>%n صوت</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlayerView2Page</name>
    <message>
        <source>Sleep timer</source>
        <translation>مؤقت النوم</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>معطّل</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n دقيقة</numerusform>
            <numerusform>%n دقيقة</numerusform>
            <numerusform>%n دقيقتان</numerusform>
            <numerusform>%n دقائق</numerusform>
            <numerusform>%n دقيقة</numerusform>
            <numerusform>%n دقيقة</numerusform>
        </translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>مزيج</translation>
    </message>
</context>
<context>
    <name>SearchViewPage</name>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Type name of sound</source>
        <translation>اكتب اسم الصوت</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Done!</source>
        <translation>تم!</translation>
    </message>
    <message>
        <source>Not everything was deleted</source>
        <translation>لم يُحذف كل شيء</translation>
    </message>
    <message>
        <source>The listening history could not be fully deleted: %1 of %2 entries are still there. %3</source>
        <translation>تعذّر حذف سجل الاستماع بالكامل (الإدخالات المتبقية: %1 من أصل %2). %3</translation>
    </message>
</context>
<context>
    <name>SettingsViewPage</name>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Privacy:</source>
        <translation>الخصوصية:</translation>
    </message>
    <message>
        <source>Delete recently listened</source>
        <translation>حذف سجل الاستماع</translation>
    </message>
    <message>
        <source>Change your name</source>
        <translation>تغيير اسمك</translation>
    </message>
    <message>
        <source>Other:</source>
        <translation>أخرى:</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>الإبلاغ عن مشكلة</translation>
    </message>
    <message>
        <source>Rate the app in AppStore</source>
        <translation>تقييم التطبيق في المتجر</translation>
    </message>
    <message>
        <source>The developer&apos;s Twitter account</source>
        <translation>حساب المطوّر على تويتر</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>الصوت:</translation>
    </message>
    <message>
        <source>Resume last mix at start</source>
        <translation>استئناف آخر مزيج عند البدء</translation>
    </message>
</context>
<context>
    <name>SleepAssistantPage</name>
    <message>
        <source>Sleep Assistant</source>
        <translation>مساعد النوم</translation>
    </message>
    <message>
        <source>Sounds that help sleep:</source>
        <translation>أصوات تساعد على النوم:</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message numerus="yes">
        <source>Stops in %n min</source>
        <translation>
            <numerusform>يتوقف بعد %n دقيقة</numerusform>
            <numerusform>يتوقف بعد %n دقيقة</numerusform>
            <numerusform>يتوقف بعد %n دقيقتين</numerusform>
            <numerusform>يتوقف بعد %n دقائق</numerusform>
            <numerusform>يتوقف بعد %n دقيقة</numerusform>
            <numerusform>يتوقف بعد %n دقيقة</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Sounds</name>
    <message>
        <source>Airplane</source>
        <translation>طائرة</translation>
    </message>
    <message>
        <source>Air Conditioner</source>
        <translation>مكيّف هواء</translation>
    </message>
    <message>
        <source>Wave on the beach</source>
        <translation>أمواج على الشاطئ</translation>
    </message>
    <message>
        <source>Frogs and birds</source>
        <translation>ضفادع وطيور</translation>
    </message>
    <message>
        <source>Rainforest</source>
        <translation>غابة مطيرة</translation>
    </message>
    <message>
        <source>Wind in space</source>
        <translation>رياح في الفضاء</translation>
    </message>
    <message>
        <source>Nightingale</source>
        <translation>عندليب</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>مطر</translation>
    </message>
    <message>
        <source>Thunderstorm and light rain</source>
        <translation>عاصفة رعدية ومطر خفيف</translation>
    </message>
    <message>
        <source>Airport</source>
        <translation>مطار</translation>
    </message>
    <message>
        <source>City Downtown</source>
        <translation>وسط المدينة</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>قطار</translation>
    </message>
    <message>
        <source>Coffee shop</source>
        <translation>مقهى</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>نار</translation>
    </message>
    <message>
        <source>Call center</source>
        <translation>مركز اتصال</translation>
    </message>
</context>
<context>
    <name>TabPlayerViewPanel</name>
    <message>
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>مستوى الصوت</translation>
    </message>
</context>
<context>
    <name>TimerView</name>
    <message>
        <source>Break time</source>
        <translation>وقت الاستراحة</translation>
    </message>
    <message>
        <source>Work time</source>
        <translation>وقت العمل</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>finshed Break time!!</source>
        <translation>انتهى وقت الاستراحة!</translation>
    </message>
    <message>
        <source>finshed work time!!</source>
        <translation>انتهى وقت العمل!</translation>
    </message>
    <message>
        <source>Press here to start Break time!!</source>
        <translation>اضغط هنا لبدء وقت الاستراحة!</translation>
    </message>
    <message>
        <source>Long break time</source>
        <translation>وقت الاستراحة الطويلة</translation>
    </message>
    <message>
        <source>Work periods completed: %1 of %2</source>
        <translation>فترات العمل المكتملة: %1 من أصل %2</translation>
    </message>
    <message>
        <source>Work periods completed: %1</source>
        <translation>فترات العمل المكتملة: %1</translation>
    </message>
</context>
<context>
    <name>TimerViewPage</name>
    <message>
        <source>Restart</source>
        <translation>إعادة البدء</translation>
    </message>
</context>
<context>
    <name>UnusableStore</name>
    <message>
        <source>Hushvale cannot open its listening history</source>
        <translation>لا يستطيع Hushvale فتح سجل الاستماع الخاص به</translation>
    </message>
    <message>
        <source>Another program is using this file. Close it, then start Hushvale again.</source>
        <translation>هناك برنامج آخر يستخدم هذا الملف. أغلقه ثم شغّل Hushvale مرة أخرى.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a listening history. Hushvale leaves it as it is; move it elsewhere to start with an empty history.</source>
        <translation>الملف تالف أو ليس سجل استماع. سيتركه Hushvale كما هو؛ انقله إلى مكان آخر لتبدأ بسجل فارغ.</translation>
    </message>
    <message>
        <source>The disk is full. Free some space, then start Hushvale again.</source>
        <translation>القرص ممتلئ. حرّر بعض المساحة ثم شغّل Hushvale مرة أخرى.</translation>
    </message>
    <message>
        <source>The file or its folder cannot be written. Check that the folder exists and that you may write to it, then start Hushvale again.</source>
        <translation>تتعذّر الكتابة في الملف أو في مجلده. تحقّق من أن المجلد موجود وأن لديك إذنًا بالكتابة فيه، ثم شغّل Hushvale مرة أخرى.</translation>
    </message>
    <message>
        <source>Hushvale cannot run without its listening history.</source>
        <translation>لا يمكن لـ Hushvale أن يعمل دون سجل الاستماع الخاص به.</translation>
    </message>
</context>
<context>
    <name>UnusableStoreWindow</name>
    <message>
        <source>Quit</source>
        <translation>خروج</translation>
    </message>
</context>
<context>
    <name>WorkViewPage</name>
    <message>
        <source>Study &amp; Foucs</source>
        <translation>الدراسة والتركيز</translation>
    </message>
    <message>
        <source>Pomodoro Timer</source>
        <translation>مؤقت بومودورو</translation>
    </message>
    <message>
        <source>Sounds that help focus:</source>
        <translation>أصوات تساعد على التركيز:</translation>
    </message>
</context>
</TS>
